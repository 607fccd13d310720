# make run: install what is missing, build, open the window.
# make test: install what is missing, build, run every test, then again under
#            AddressSanitizer and UndefinedBehaviorSanitizer.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WINDOW := build/ui/vorlen-log-cleaner

.PHONY: run test test-dev test-asan build deps bench fuzz clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset dev $(CMAKE_FLAGS)
	cmake --build --preset dev -j $(JOBS)

test: test-dev test-asan

test-dev: build
	ctest --preset dev

test-asan: deps
	cmake --preset asan $(CMAKE_FLAGS)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

run: build
	@if [ ! -x $(WINDOW) ]; then echo "The window is not built yet: use build/cli/vorlen-logs"; exit 1; fi
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: the window needs a graphical session (DISPLAY or WAYLAND_DISPLAY is not set)."; exit 1; fi
	$(WINDOW)

bench: build
	bash scripts/bench.sh

# Runs every fuzz harness for FUZZ_SECONDS (default 60) each.
fuzz: deps
	bash scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-fuzz build-release
