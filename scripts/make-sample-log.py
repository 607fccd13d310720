#!/usr/bin/env python3
"""Writes docs/sample/log_Anna.txt: three evenings of Anna's chat log, as the game writes it.

Every tab of the window has something to show on it: the channels each with its own verb,
emotes, system messages of several categories, colour tags, a translated line, a message
over two lines, and pauses between the evening's scenes. The times come from a fixed seed,
so the same script writes the same bytes.

Usage: scripts/make-sample-log.py [OUTPUT]   (default: docs/sample/log_Anna.txt)
"""
import datetime
import pathlib
import random
import sys

# One scene a block: its start, then one line of the log a row. A row is a kind, the
# speaker (or a system category) and the text, split by " | ":
#   say, shout, tell, guild, team, universe, region, dyn0: "Mira says: ..." ("You say: ...")
#   tellto: "You tell Mira: ...", emote: "Mira smiles." (no colon), sys: a system message
#   translated: speaker | language | original | translation
#   more: the rest of the message before, on a line of its own without a timestamp
#   (written "more TEXT")
EVENINGS = """
@ 2023/03/14 19:42:05
sys SYS | Welcome back, Anna.
sys MTD | Message of the day: the spring fair opens on Saturday.
sys ZON | You enter @{8CFF}Harbour Town.
say Mira | Anna! There you are. I saved you a seat by the window.
say You | Evening, Mira. The wind off the water is cold tonight.
emote You | sit down and warm your hands on a cup of tea.
say Mira | Tea for you, and a slice of apple cake. The café just baked it.
say You | You know me too well.
emote Mira | laughs.
shout Bjorn | Has anyone seen a brown dog? He ran off near the market!
say Mira | Poor Bjorn, that dog runs off every week.
say You | I saw a dog by the fish stalls a minute ago.
tellto Bjorn | Try the fish stalls, I think I saw him there.
tell Bjorn | Found him! He was eating a sausage. Thank you, Anna.
say You | Bjorn found him. By the fish stalls, of course.
say Mira | @{F8AF}Of course! Are you coming to the fair on Saturday?
say You | I would not miss it. I promised to help with the bread stall.
emote Mira | nods happily.
sys XP | You gain 40 experience points.
say Mira | I have to go home now. Good night, Anna!
say You | Good night, Mira.
@ 2023/03/14 20:48:31
sys ZON | You enter the Old Mill.
say Tomas | Welcome, Anna. We are planning the fair.
say Tomas | Who is free on Saturday morning to set up the tables?
say You | Me, from eight o'clock.
guild Lena | Sorry I am late for the meeting. I can bring the lanterns from the shed.
say Tomas | Lena says she will bring the lanterns. We still need someone for the music.
say Élodie | I can play the flute!
emote Tomas | claps.
say Tomas | Wonderful, Élodie. That is the music settled.
team Lena | Anna, shall we walk to the forest tomorrow and test the lanterns?
team You | Yes. After supper, at the north gate?
team Lena | The north gate at eight. Bring a warm coat.
sys ITM | You receive a spare lantern.
universe Oskar | Does anyone know a good recipe for rye bread?
universe You | Ask me on Saturday at the fair, Oskar, I will bring some.
emote You | yawn.
sys XP | You gain 25 experience points.
@ 2023/03/15 20:02:17
sys SYS | Welcome back, Anna.
sys ZON | You enter the North Gate.
say Lena | There you are! I have two lanterns and a flask of cocoa.
say You | And I have the spare one from the guild. Let's go.
emote Lena | lights the first lantern.
sys ZON | You enter the Pine Forest.
say You | The forest is so quiet after dark.
say Lena | Listen, an owl. I love the forest at night.
emote You | hold up your lantern to look at the trees.
say Lena | This lantern burns brighter than the old ones.
say You | Tomas will be pleased. The path is easy to see.
team Lena | Let's keep to the left path; the right one goes to the marsh.
region Oskar | Careful in the forest tonight, the bridge by the marsh is broken.
say You | Oskar says the bridge by the marsh is broken.
say Lena | Then the left path it is.
sys DMG | You trip over a root and lose 3 health.
emote Lena | helps Anna up.
say Lena | Are you hurt?
say You | Only my pride. Let's sit by the lake for a while.
@ 2023/03/15 21:20:44
sys ZON | You enter the Lakeside.
say Lena | The cocoa is still warm. Here.
say You | Thank you. Look at the stars over the water.
shout Mira | Anna, Lena, are you at the lake? I am coming down with biscuits!
say Lena | Mira found us.
say Mira | I brought biscuits, and my grandmother's recipe for the fair:
more two cups of flour, one of butter, a spoon of honey and a pinch of salt.
say You | We can bake those at the bread stall as well.
emote Mira | hands out the biscuits.
say Lena | It is getting late, and the forest path is long.
say You | Let's walk back together with all three lanterns.
sys XP | You gain 60 experience points.
@ 2023/03/16 19:31:09
sys SYS | Welcome back, Anna.
sys BC | Broadcast: the fair opens on Saturday at noon in the Market Square.
sys ZON | You enter @{8CFF}the Market Square.
say Tomas | Anna, good timing. Help me carry these boards?
say You | Of course. Where does the bread stall go?
say Tomas | Next to the fountain, where the sun is in the morning.
emote You | carry the boards to the fountain.
translated Élodie | fr | Bonsoir ! Je joue de la flûte depuis ce matin. | Good evening! I have been playing the flute since this morning.
say You | We will hear you from the far end of the square.
dyn0 Oskar | Book club: we read the lighthouse story next week.
dyn0 You | I have not finished the last one yet!
say Tomas | The tables are up. Thank you, Anna.
sys XP | You gain 30 experience points.
@ 2023/03/16 20:40:52
sys ZON | You enter the Bakery.
say Mira | Flour, butter, honey, salt. I think we have everything.
say You | Then let's bake. Twenty loaves of rye and a tray of biscuits.
emote Mira | ties on an apron.
say Mira | Knead it longer, the dough should be soft.
say You | My arms will be tired tomorrow.
sys ITM | You receive twenty loaves of rye bread.
tell Oskar | Save me a loaf of rye for Saturday, please!
tellto Oskar | Saved. The one with the burnt corner is yours 😀
say Mira | They smell wonderful. We are ready for the fair.
say You | Thank you, Mira. See you on Saturday.
emote You | wave goodbye.
"""

TAGS = {"say": "(SAY)", "shout": "(SHOUT)", "tell": "(TELL)", "tellto": "(TELL)",
        "guild": "(GUILD)", "team": "(TEAM)", "universe": "(UNIVERSE)",
        "region": "(REGION)", "dyn0": "(DYN0)", "emote": "(SAY/EMT)",
        "translated": "(SAY)"}
# The verb after each speaker, as the game writes it: "You say", "Mira says".
VERBS = {"shout": ("shout", "shouts")}


def message(kind, speaker, text):
    if kind == "emote":
        return f"{speaker} {text}"
    if kind == "tell":
        return f"{speaker} tells you: {text}"
    if kind == "tellto":
        return f"You tell {speaker}: {text}"
    mine, theirs = VERBS.get(kind, ("say", "says"))
    return f"{speaker} {mine if speaker == 'You' else theirs}: {text}"


def line(kind, fields):
    if kind == "sys":
        category, text = fields
        tag = "(SYSTEM)" if category == "SYS" else f"(SYSTEM/{category})"
        return f"{tag} * {text}"
    if kind == "translated":
        speaker, language, original, translation = fields
        return f"(SAY) * {speaker} says: {{:{language}:{original}}}@{{W{translation}"
    speaker, text = fields
    return f"{TAGS[kind]} * {message(kind, speaker, text)}"


def log_lines(script, rng):
    when = None
    for row in script.strip().splitlines():
        if row.startswith("@ "):
            when = datetime.datetime.strptime(row[2:], "%Y/%m/%d %H:%M:%S")
            continue
        kind, rest = row.split(" ", 1)
        if kind == "more":
            yield rest
            continue
        yield when.strftime("%Y/%m/%d %H:%M:%S ") + line(kind, rest.split(" | "))
        when += datetime.timedelta(seconds=rng.randint(8, 75))


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "docs/sample/log_Anna.txt"
    text = "".join(f"{row}\n" for row in log_lines(EVENINGS, random.Random(2023)))
    output.write_bytes(text.encode("utf-8"))


if __name__ == "__main__":
    main()
