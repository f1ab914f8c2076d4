# The commands of the README (run, test, package) and the helpers around them. Each installs
# the missing packages of its own profile (scripts/install-deps) first.
BUILD_DIR ?= build
PROFILE ?= test
# The generator is chosen when a folder is first configured, after install-deps has run.
CONFIGURE = scripts/configure $(BUILD_DIR) $(CMAKE_FLAGS)

.PHONY: all deps build run test package bench test-sanitize fuzz clean

all: build

deps:
	@scripts/install-deps $(PROFILE)

# Everything that the source tree builds, with the packages that running needs.
build:
	@scripts/install-deps run
	@$(CONFIGURE)
	@cmake --build $(BUILD_DIR)

# The two programs only: no test, benchmark or fuzz replay.
run:
	@scripts/install-deps run
	@$(CONFIGURE)
	@cmake --build $(BUILD_DIR) --target lirenza lirenza-transpose
	$(BUILD_DIR)/bin/lirenza

test:
	@scripts/install-deps test
	@$(CONFIGURE)
	@cmake --build $(BUILD_DIR)
	@ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel 2

# What the package installs, then the package: build/lirenza_<version>_<arch>.deb.
package:
	@scripts/install-deps package
	@$(CONFIGURE)
	@cmake --build $(BUILD_DIR) --target package_contents
	@cpack --config $(BUILD_DIR)/CPackConfig.cmake -B $(BUILD_DIR)

bench:
	@scripts/install-deps bench
	@$(CONFIGURE)
	@cmake --build $(BUILD_DIR)
	@scripts/run-benchmarks $(BUILD_DIR)
	@scripts/run-window-benchmarks $(BUILD_DIR)

# Every test again under AddressSanitizer and UBSan, in build-sanitize; then the engine's tests
# and fuzz replays with its vector paths off, in build-novector.
test-sanitize:
	@scripts/install-deps test
	@scripts/test-sanitize

# Every fuzz target for FUZZ_TIME seconds (default 60) in build-fuzz; new coverage goes into
# fuzz/corpus/, which make test replays.
fuzz:
	@scripts/install-deps fuzz
	@scripts/fuzz

clean:
	rm -rf $(BUILD_DIR)
