# make run / make test do all the set-up on a fresh Debian 12 machine.
JOBS  ?= $(shell nproc)
BUILD ?= build

.PHONY: all deps configure build run test test-asan test-fuzz test-clang bench install package format format-check tidy clean

all: build

deps:
	@scripts/deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOBGEARS_WERROR=ON

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The program as a new user first meets it: machine 17, named M200, in
# build/demo, which holds only the template dictionary at first (later runs
# keep what the earlier ones left).
run: build
	@mkdir -p $(BUILD)/demo
	@[ -f $(BUILD)/demo/davuz.dat ] || cp data/davuz.dat $(BUILD)/demo/
	cd $(BUILD)/demo && ../hobgears 17 M200

# Unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHOBGEARS_SANITIZE=ON -DHOBGEARS_BENCH=OFF -DHOBGEARS_WERROR=ON
	cmake --build build-asan -j$(JOBS)
	cd build-asan && ctest -L unit -j$(JOBS) --output-on-failure

# The libFuzzer targets, built with clang, each run for a short fixed time.
test-fuzz: deps
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOBGEARS_FUZZ=ON -DHOBGEARS_BENCH=OFF -DHOBGEARS_WERROR=ON
	cmake --build build-fuzz -j$(JOBS)
	cd build-fuzz && ctest -L fuzz -j$(JOBS) --output-on-failure

# Unit tests again with the second compiler at the second optimisation level.
test-clang: deps
	CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DHOBGEARS_BENCH=OFF -DHOBGEARS_WERROR=ON
	cmake --build build-clang -j$(JOBS)
	cd build-clang && ctest -L unit -j$(JOBS) --output-on-failure

# Everything, ending with the summary of the main test run (unit tests with
# the fuzz corpora, end-to-end tests, a smoke run of the benchmarks).
test: test-asan test-fuzz test-clang build
	cd $(BUILD) && ctest -j$(JOBS) --output-on-failure

bench: build
	$(BUILD)/hobgears_bench

# make install [PREFIX=/usr/local] [DESTDIR=staging]
PREFIX ?= /usr/local
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the programs and their files, in $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-clang
