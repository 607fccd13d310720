# make run: install what is missing, build, open the window.
# make test: install what is missing, build, run every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WINDOW := $(BUILD_DIR)/ui/vorlen-log-cleaner

.PHONY: run test build deps configure bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

run: build
	@if [ ! -x $(WINDOW) ]; then echo "The window is not built yet: use $(BUILD_DIR)/cli/vorlen-logs"; exit 1; fi
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: the window needs a graphical session (DISPLAY or WAYLAND_DISPLAY is not set)."; exit 1; fi
	$(WINDOW)

bench: build
	bash scripts/bench.sh

clean:
	rm -rf $(BUILD_DIR)
