# Shorter builds. A unity build compiles a target's sources a few at a time as one file,
# so the headers they share (GoogleTest, Qt, CLI11, the standard library) are read and
# their templates compiled once per batch instead of once per file. The sources of a
# target must then get on together: no two may define the same name at file scope, not
# even inside an anonymous namespace. Off, each file is compiled on its own (clang-tidy
# and a lone file's errors read best that way).
option(VORLEN_UNITY_BUILD "Compile the tests, the command line and the window in batches" ON)

function(vorlen_compile_in_batches target)
  if(VORLEN_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# The test programs' own code is compiled without optimisation: what they test is in
# the libraries, built as the preset says, and unoptimised test code compiles in about
# half the time.
function(vorlen_unoptimised_test_code target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# lld links a program in about a third of the time GNU ld takes, which adds up over
# the test programs; used where it is installed (scripts/install-deps.sh installs it).
if(NOT CMAKE_CROSSCOMPILING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  find_program(VORLEN_LLD NAMES ld.lld)
  if(VORLEN_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# The sanitizer build runs each test program as a few shards, each a whole process
# running its share of the tests, rather than one process a test: a program starting
# under AddressSanitizer costs a tenth of a second, five hundred times over.
set(VORLEN_GTEST_SHARDS 0 CACHE STRING
    "Run each GoogleTest program as this many shards (0: one process for each test)")
