# Thin wrapper over CMake. `make run` and `make test` do all the set-up.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
XVFB_SCREEN ?= 1280x1024x24

.PHONY: deps configure build run test bench package install clean

deps:
	@tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/tessarok

test: build
	xvfb-run -a -s "-screen 0 $(XVFB_SCREEN)" \
	  ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD)
