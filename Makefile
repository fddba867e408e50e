# make run / make test do all the set-up on a fresh Debian 12 machine.
# JOBS=N limits every build and test run to N parallel jobs; make -jN says the
# same, and without either they use every core.
JOBS  ?= $(or $(patsubst -j%,%,$(filter -j%,$(MAKEFLAGS))),$(shell nproc))
BUILD ?= build
# The builds take their job count from -j$(JOBS) alone, not from this make's
# job server (which would only warn that -j overrides it).
CMAKE_BUILD = MAKEFLAGS= cmake --build
# The targets run one after the other, each build with JOBS jobs of its own:
# make -j4 test must not start three builds of four jobs at once.
.NOTPARALLEL:

.PHONY: all deps configure build run test test-asan test-fuzz test-clang bench install package format format-check tidy clean

all: build

deps:
	@scripts/deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOBGEARS_WERROR=ON

build: configure
	$(CMAKE_BUILD) $(BUILD) -j$(JOBS)

# The program as a new user first meets it: machine 17, named M200, in
# build/demo, which holds only the template dictionary at first (later runs
# keep what the earlier ones left). It builds the program alone, not the
# tests, benchmarks and examples.
run: configure
	$(CMAKE_BUILD) $(BUILD) -j$(JOBS) --target hobgears
	@mkdir -p $(BUILD)/demo
	@[ -f $(BUILD)/demo/davuz.dat ] || cp data/davuz.dat $(BUILD)/demo/
	cd $(BUILD)/demo && ../hobgears 17 M200

# Unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, with
# the second compiler at the second optimisation level (clang, Release): one
# build for both keeps make test within half an hour on two cores.
test-asan: deps
	CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Release -DHOBGEARS_SANITIZE=ON -DHOBGEARS_BENCH=OFF -DHOBGEARS_WERROR=ON
	$(CMAKE_BUILD) build-asan -j$(JOBS)
	cd build-asan && ctest -L unit -j$(JOBS) --output-on-failure

# The libFuzzer targets, built with clang, each run for a short fixed time.
test-fuzz: deps
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOBGEARS_FUZZ=ON -DHOBGEARS_BENCH=OFF -DHOBGEARS_WERROR=ON
	$(CMAKE_BUILD) build-fuzz -j$(JOBS)
	cd build-fuzz && ctest -L fuzz -j$(JOBS) --output-on-failure

# The same without the sanitizers (not part of make test).
test-clang: deps
	CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DHOBGEARS_BENCH=OFF -DHOBGEARS_WERROR=ON
	$(CMAKE_BUILD) build-clang -j$(JOBS)
	cd build-clang && ctest -L unit -j$(JOBS) --output-on-failure

# Everything, ending with the summary of the main test run (unit tests with
# the fuzz corpora and the include fence, end-to-end tests, a smoke run of
# the benchmarks), then the style and the checks of .clang-tidy.
test: test-asan test-fuzz build
	cd $(BUILD) && ctest -j$(JOBS) --output-on-failure
	@$(MAKE) --no-print-directory format-check
	@$(MAKE) --no-print-directory tidy

bench: build
	$(BUILD)/hobgears_bench

# make install [PREFIX=/usr/local] [DESTDIR=staging]
PREFIX ?= /usr/local
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the programs and their files: build-package/*.deb.
# A user's build: warnings stay warnings (the test builds make them errors).
package: deps
	cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DHOBGEARS_TESTS=OFF -DHOBGEARS_BENCH=OFF -DHOBGEARS_WERROR=OFF
	$(CMAKE_BUILD) build-package -j$(JOBS)
	cd build-package && cpack -G DEB

# The style of .clang-format: make format applies it, format-check fails
# (listing the files) where the tree differs from it.
SOURCES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null || find app calc common platform results tv tests bench examples -name '*.cpp' -o -name '*.h')
format: deps
	clang-format -i $(SOURCES)
format-check: deps
	@clang-format --dry-run --Werror $(SOURCES) 2>/dev/null || \
	  { echo "format-check: these files differ from .clang-format (make format):" >&2; \
	    for f in $(SOURCES); do clang-format $$f | cmp -s - $$f || echo "  $$f" >&2; done; exit 1; }

# The checks of .clang-tidy over the program's own code (not the tests).
tidy: build
	run-clang-tidy -p $(BUILD) -quiet -j$(JOBS) '$(CURDIR)/(app|calc|common|platform|results|tv|examples)/'

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-clang build-package
