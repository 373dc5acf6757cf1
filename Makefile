# Quorv: `make run` builds and starts the program, `make test` builds and runs the tests,
# `make package` builds the Debian package and `make package-test` checks it.
BUILD ?= build
BUILD_ASAN ?= build-asan
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps build run test test-asan bench package package-test screenshots icons fuzz fuzz-campaign fuzz-coverage clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-quorv $(BUILD)/app/quorv

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer (the
# package's checks left out: an instrumented build is not what ships).
test-asan: deps
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORV_SANITIZE=ON -DQUORV_BENCH=OFF
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS) -LE "package|atspi"

# build/quorv_<version>_<arch>.deb
package: build
	cmake --build $(BUILD) --target package

# Only the package's checks (part of `make test` too): packs, then checks its
# files and dependencies and runs the binary extracted from it.
package-test: build
	cd $(BUILD) && ctest --output-on-failure -L package

# The README's pictures in docs/images/, drawn by the command line.
screenshots: build
	@docs/make-screenshots $(BUILD)/app/quorv

# The hicolor PNG icons in res/icons/ from res/quorv.svg.
icons: deps
	@res/make-icons

# Each fuzz target for FUZZ_SECONDS (default 60) in build-fuzz (clang).
fuzz: deps
	@scripts/fuzz

# Every fuzz target for FUZZ_SECONDS (default 1800), FUZZ_PARALLEL at a time
# (default 2), at the lowest priority; new inputs merged into tests/fuzz/corpus.
fuzz-campaign: deps
	@nice -n 19 scripts/fuzz --campaign

# Line coverage of each reader over its fuzz corpus, in build-fuzz-cov.
fuzz-coverage: deps
	@scripts/fuzz-coverage

# BENCH_ROWS=100000 runs the load benchmark on the small workbooks only,
# BENCH_TEXT_ROWS=100000 the text tables' benchmark.
bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done
	@bench/load-speed $(BUILD)
	@bench/text-speed $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) out
