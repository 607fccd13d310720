# make run: install what is missing, build the two programs, open the window.
# make test: install what is missing, build, run every test, then the tests of the
#            core and the command line again under AddressSanitizer and
#            UndefinedBehaviorSanitizer (the window's tests run once, in the first build).
# make package: the Debian package, built with the release preset and checked.
# make windows: what a Windows player downloads, in build-windows/dist/: the installer, a
#               portable zip and their folder, cross-built with MinGW-w64 against Qt built
#               from Debian's source (once, into ~/.cache/vorlen; a quarter of an hour on
#               two cores). scripts/windows-installer-check.sh tries the installer in Wine.
# Each installs only its own packages: scripts/install-deps.sh lists them per task.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WINDOW := build/ui/vorlen-log-cleaner

.PHONY: run test test-dev test-asan build deps bench fuzz package windows clean

deps: deps-test

deps-%:
	@bash scripts/install-deps.sh $*

# The tests and benchmark tools on, should make run have configured build/ without them;
# the benchmark tools and the picture programs are built only when asked for.
build: deps-test
	cmake --preset dev -DVORLEN_BUILD_TESTS=ON -DVORLEN_BUILD_BENCH=ON $(CMAKE_FLAGS)
	cmake --build --preset dev -j $(JOBS)

test: test-dev test-asan

test-dev: build
	ctest --preset dev

test-asan: deps-test
	cmake --preset asan $(CMAKE_FLAGS)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# Only the two programs and their libraries; configures only the first time (or
# when CMAKE_FLAGS is given), then without the tests and benchmark tools, whose
# packages make run does not install; the build's output goes to build/make-run.log.
run: deps-run
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: the window needs a graphical session (DISPLAY or WAYLAND_DISPLAY is not set)."; \
	  echo "The command line needs none: make build, then build/cli/vorlen-logs"; \
	  exit 1; fi
	@if [ ! -f build/CMakeCache.txt ] || [ -n "$(CMAKE_FLAGS)" ]; then \
	  echo "Configuring build/ ..."; mkdir -p build; \
	  cmake --preset dev -DVORLEN_BUILD_TESTS=OFF -DVORLEN_BUILD_BENCH=OFF $(CMAKE_FLAGS) \
	    > build/configure.log 2>&1 || { cat build/configure.log; exit 1; }; fi
	@echo "Building vorlen-logs and the window (log: build/make-run.log) ..."
	@cmake --build build -j $(JOBS) --target vorlen-logs vorlen-log-cleaner > build/make-run.log 2>&1 \
	  || { tail -n 40 build/make-run.log; exit 1; }
	@echo "Opening $(WINDOW)"
	@$(WINDOW)

package: deps-package
	cmake --preset release $(CMAKE_FLAGS)
	cmake --build --preset release -j $(JOBS)
	cd build-release && cpack -G DEB
	bash scripts/check-package.sh build-release/package/vorlen-log-cleaner_*_amd64.deb

windows:
	JOBS=$(JOBS) bash scripts/windows-dist.sh $(CMAKE_FLAGS)

bench: build deps-bench
	bash scripts/bench.sh

# Runs every fuzz harness for FUZZ_SECONDS (default 60) each.
fuzz: deps-fuzz
	bash scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-core build-fuzz build-release build-tidy build-windows
