# The commands of the README (run, test, package) and the helpers around them.
BUILD_DIR ?= build
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

.PHONY: all deps configure build run test package bench test-sanitize fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G "$(GENERATOR)" --log-level=WARNING $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD_DIR)

run: build
	$(BUILD_DIR)/bin/lirenza

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel 2

package: build
	@cmake --build $(BUILD_DIR) --target package

bench: build
	@scripts/run-benchmarks $(BUILD_DIR)
	@scripts/run-window-benchmarks $(BUILD_DIR)

# Every test again under AddressSanitizer and UBSan, in build-sanitize.
test-sanitize: deps
	@scripts/test-sanitize

# Every fuzz target for FUZZ_TIME seconds (default 60) in build-fuzz; new coverage goes into
# fuzz/corpus/, which make test replays.
fuzz: deps
	@scripts/fuzz

clean:
	rm -rf $(BUILD_DIR)
