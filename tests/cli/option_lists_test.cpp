/*
 * Checks how comma-separated option lists become selections and flags, and how these are written
 * back as lists. A channel or system list is parsed into an array of booleans, one per row of a
 * fixed table, so the tests address entries by position; a keep list changes the flags of options
 * that already exist. Words are read from left to right, and a word that is not known throws
 * BadListError.
 */
#include "cli/option_lists.h"

#include <gtest/gtest.h>

#include "support/expected_tables.h"

namespace vorlen::cli {
namespace {

TEST(ParseChannelList, NamesAnyCaseOrNone) {
  const ChannelSelection selected = parse_channel_list("say,SHOUT,Emotes,SYSTEM");
  ChannelSelection expected{};
  // Positions follow the order of the valid names in the error text below: SAY 0, SHOUT 1, TELL 5,
  // EMOTES 12, SYSTEM 13.
  expected[0] = expected[1] = expected[12] = expected[13] = true;
  EXPECT_EQ(selected, expected);
  EXPECT_EQ(parse_channel_list("none"), ChannelSelection{});
}

TEST(ParseChannelList, UnknownNameListsTheValidOnes) {
  try {
    parse_channel_list("SAY,WHISPER");
    FAIL() << "WHISPER accepted";
  } catch (const BadListError& error) {
    EXPECT_STREQ(
        error.what(),
        "--channels: unknown channel 'WHISPER'; valid: SAY,SHOUT,TEAM,GUILD,UNIVERSE,TELL,REGION,"
        "DYN0,DYN1,DYN2,DYN3,DYN4,EMOTES,SYSTEM (or all, or none)");
  }
  // An empty list is an error, not another way to write "none", and so is the empty name after a
  // trailing comma.
  EXPECT_THROW(parse_channel_list(""), BadListError);
  EXPECT_THROW(parse_channel_list("SAY,"), BadListError);
}

TEST(ParseLists, SpacesRepeatsAllAndNone) {
  ChannelSelection say_tell{};
  say_tell[0] = say_tell[5] = true;
  EXPECT_EQ(parse_channel_list("SAY, TELL"), say_tell);
  EXPECT_EQ(parse_channel_list(ListArguments{" say ", "tell"}), say_tell);
  // "none" clears what stands before it and does not end the list, so the names after it still
  // count.
  EXPECT_EQ(parse_channel_list(ListArguments{"none", "SAY,TELL"}), say_tell);
  ChannelSelection every;
  every.fill(true);
  EXPECT_EQ(parse_channel_list("All"), every);
  SystemSelection all_categories;
  all_categories.fill(true);
  EXPECT_EQ(parse_system_list(ListArguments{"XP", "all"}), all_categories);
  EXPECT_THROW(parse_channel_list("SAY,,TELL"), BadListError);
}

// The words of each list are the channel names, category codes and --keep words.
TEST(ListTokens, AreTheWordsOfTheRowsInOrder) {
  std::vector<std::string> channels;
  for (const auto& channel : test::expected_channels) channels.emplace_back(channel.name);
  EXPECT_EQ(channel_tokens(), channels);
  std::vector<std::string> codes;
  for (const auto& category : test::expected_categories) codes.emplace_back(category.code);
  EXPECT_EQ(system_tokens(), codes);
  EXPECT_EQ(keep_tokens(), (std::vector<std::string>{"color", "channel", "lang-flag", "original",
                                                     "translated", "timestamp"}));
}

TEST(ListText, WritesASelectionAsTheListThatSelectsIt) {
  const CleaningOptions initial = CleaningOptions::initial();
  EXPECT_EQ(channel_list_text(initial.chan_toggle), "SAY,SHOUT,EMOTES,SYSTEM");
  EXPECT_EQ(system_list_text(initial.sys_toggle), "ZON");
  EXPECT_EQ(parse_channel_list(channel_list_text(initial.chan_toggle)), initial.chan_toggle);
  // Nothing selected has to be written as "none", because an empty text would be refused when
  // parsed again.
  EXPECT_EQ(channel_list_text(ChannelSelection{}), "none");
  // Written in table order, not as typed: SYS is entry 0 and R2_INVITE entry 31.
  EXPECT_EQ(system_list_text(parse_system_list("R2_INVITE, SYS")), "SYS,R2_INVITE");
  CleaningOptions options;
  apply_keep_list(keep_list_text(initial), options);
  EXPECT_EQ(options.keep_translated_part, initial.keep_translated_part);
  EXPECT_EQ(keep_list_text(options), "translated");
}

TEST(ParseSystemList, Codes) {
  const SystemSelection selected = parse_system_list("SYS,ZON,R2_INVITE");
  EXPECT_TRUE(selected[0] && selected[7] && selected[31]);
  // The count shows that no entry besides the three named was set.
  EXPECT_EQ(std::count(selected.begin(), selected.end(), true), 3);
  // A code must match whole; ZON with a letter more is unknown.
  EXPECT_THROW(parse_system_list("ZONE"), BadListError);
}

TEST(ApplyKeepList, AddsTheNamedFlagsAndNoneStartsFromNothing) {
  CleaningOptions options;
  // Set beforehand to show that a list adds to the flags already there.
  options.keep_translated_part = true;
  apply_keep_list("color,timestamp,lang-flag", options);
  EXPECT_TRUE(options.keep_color && options.keep_timestamp && options.keep_lang_flag &&
              options.keep_translated_part);
  EXPECT_FALSE(options.keep_channel || options.keep_original_part);
  apply_keep_list("none", options);
  EXPECT_FALSE(options.keep_color || options.keep_timestamp || options.keep_lang_flag ||
               options.keep_translated_part);
  // Both arguments are read as one list: "channel" sets its flag, "none" clears it, and "original"
  // is then the only one left.
  apply_keep_list(ListArguments{"channel", "none, original"}, options);
  EXPECT_TRUE(options.keep_original_part);
  EXPECT_FALSE(options.keep_channel || options.keep_translated_part);
  EXPECT_THROW(apply_keep_list("colour", options), BadListError);
}

}  // namespace
}  // namespace vorlen::cli
