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

# A Debian package for /usr: the game looks for its cues under the prefix it
# was configured with, so the build that is packed is configured for it too.
PACKAGE_PREFIX ?= /usr
package: CMAKE_FLAGS += -DCMAKE_INSTALL_PREFIX=$(PACKAGE_PREFIX)
package: build
	cd $(BUILD) && cpack -G DEB

# Benchmarks in their own Release build: the model's hot paths, a cue's
# play-to-audio latency, then bench/run
# (frame rate, start-up and memory against a bare GL program; callgrind).
BENCH_BUILD ?= build-bench
bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTESSAROK_BENCH=ON -DTESSAROK_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j$(JOBS)
	$(BENCH_BUILD)/bench/tessarok_model_bench
	cd $(BENCH_BUILD) && bench/tessarok_cue_latency
	TESSAROK_BENCH_BUILD=$(abspath $(BENCH_BUILD)) bench/run

clean:
	rm -rf $(BUILD)
