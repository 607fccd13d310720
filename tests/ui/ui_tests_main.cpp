// The window tests' program: runs the tests of the file named first.
#include <cstdio>
#include <cstring>

int run_background_run_test(int argc, char** argv);
int run_entry_input_test(int argc, char** argv);
int run_format_row_copy_test(int argc, char** argv);
int run_gui_test(int argc, char** argv);
int run_initial_state_test(int argc, char** argv);
int run_live_preview_test(int argc, char** argv);
int run_multi_file_run_test(int argc, char** argv);
int run_organise_logs_test(int argc, char** argv);
int run_organise_report_test(int argc, char** argv);
int run_page_layout_test(int argc, char** argv);
int run_path_choosers_test(int argc, char** argv);
int run_qt_dialogs_test(int argc, char** argv);
int run_scene_and_preview_test(int argc, char** argv);
int run_scene_list_test(int argc, char** argv);
int run_search_tab_test(int argc, char** argv);
int run_show_in_folder_test(int argc, char** argv);
int run_single_file_run_test(int argc, char** argv);
int run_tk_tooltip_test(int argc, char** argv);
int run_toggle_routes_test(int argc, char** argv);

namespace {

struct TestFile {
  const char* name;
  int (*run)(int argc, char** argv);
};

const TestFile test_files[] = {
    {"background_run_test", run_background_run_test},
    {"entry_input_test", run_entry_input_test},
    {"format_row_copy_test", run_format_row_copy_test},
    {"gui_test", run_gui_test},
    {"initial_state_test", run_initial_state_test},
    {"live_preview_test", run_live_preview_test},
    {"multi_file_run_test", run_multi_file_run_test},
    {"organise_logs_test", run_organise_logs_test},
    {"organise_report_test", run_organise_report_test},
    {"page_layout_test", run_page_layout_test},
    {"path_choosers_test", run_path_choosers_test},
    {"qt_dialogs_test", run_qt_dialogs_test},
    {"scene_and_preview_test", run_scene_and_preview_test},
    {"scene_list_test", run_scene_list_test},
    {"search_tab_test", run_search_tab_test},
    {"show_in_folder_test", run_show_in_folder_test},
    {"single_file_run_test", run_single_file_run_test},
    {"tk_tooltip_test", run_tk_tooltip_test},
    {"toggle_routes_test", run_toggle_routes_test},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2) {
    for (const TestFile& file : test_files) {
      if (std::strcmp(argv[1], file.name) != 0) continue;
      argv[1] = argv[0];  // Qt Test reads the rest as its own arguments
      return file.run(argc - 1, argv + 1);
    }
  }
  std::fprintf(stderr, "usage: %s TEST_FILE [Qt Test options]; the test files:\n", argv[0]);
  for (const TestFile& file : test_files) std::fprintf(stderr, "  %s\n", file.name);
  return 2;
}
