# Thin wrapper over CMake. `make run`, `make check` and `make test` do all
# the set-up.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
XVFB_SCREEN ?= 1280x1024x24
# NO_DEPS=1: the packages are known to be installed (CI installs them once).
NO_DEPS ?=

.PHONY: deps configure build run check test bench bench-build bench-check package install clean

# The packages are checked once per build folder, and again only when
# README's list changes (the stamp holds the list that was checked).
deps:
	@$(if $(NO_DEPS),:,tools/install-deps.sh --stamp $(BUILD)/deps.stamp)

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/tessarok

# The fast tier: the test programs of the source folders (CTest labels unit
# and render), without the runs of the whole game, the soak, valgrind and the
# install checks that only `make test` adds.
check: build
	xvfb-run -a -s "-screen 0 $(XVFB_SCREEN)" \
	  ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) -L '^(unit|render)$$'

test: build
	xvfb-run -a -s "-screen 0 $(XVFB_SCREEN)" \
	  ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# Installs the build under the prefix it was configured with, or PREFIX;
# DESTDIR stages it, as packagers do.
PREFIX ?=
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package for /usr, from a build folder of its own so that the
# prefix of the build folder above stays as it was configured.
PACKAGE_PREFIX ?= /usr
PACKAGE_BUILD ?= build-package
package:
	@$(MAKE) --no-print-directory build BUILD=$(PACKAGE_BUILD) \
	  CMAKE_FLAGS="$(CMAKE_FLAGS) -DCMAKE_INSTALL_PREFIX=$(PACKAGE_PREFIX) -DTESSAROK_TESTS=OFF"
	cd $(PACKAGE_BUILD) && cpack -G DEB

# Benchmarks in their own Release build: the model's hot paths, a cue's
# play-to-audio latency, then bench/run
# (frame rate, start-up and memory against a floor that draws the game's own
# still picture without its rules; callgrind).
BENCH_BUILD ?= build-bench
bench-build: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTESSAROK_BENCH=ON -DTESSAROK_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j$(JOBS)

bench: bench-build
	$(BENCH_BUILD)/bench/tessarok_model_bench
	cd $(BENCH_BUILD) && bench/tessarok_cue_latency
	TESSAROK_BENCH_BUILD=$(abspath $(BENCH_BUILD)) bench/run

# Every benchmark built, and the model's run briefly, so that they keep
# building and running as the game changes (CI); its figures are too short
# to mean anything.
bench-check: bench-build
	$(BENCH_BUILD)/bench/tessarok_model_bench --benchmark_min_time=0.01
	$(BENCH_BUILD)/bench/tessarok_model_frames 200

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD)
