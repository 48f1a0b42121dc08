# The two commands a newcomer needs:  make run  and  make test.
# Both install what is missing first (Debian packages through scripts/install-deps).

JOBS   ?= $(shell nproc)
CMAKE  ?= cmake
GEN    := -G Ninja
# The compiler launcher is decided when a build tree is configured, after deps has installed
# what was missing (ccache among it), not when this file is read: decided too early, a first
# "make run" on a fresh machine configures without ccache and the next "make test" configures
# with it, and the whole tree is built again. (A recursive variable is expanded only when the
# recipe that uses it runs, after its prerequisites.)
LAUNCH = $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

BUILD       := build
BUILD_ASAN  := build-asan
BUILD_FUZZ  := build-fuzz
BUILD_TSAN  := build-tsan
# The tests whose threads ThreadSanitizer watches: the print server's, the page writer's, and messages raised
# on other threads while the language changes.
TSAN_TARGETS := test_data_server test_data_messages test_platform_print
TSAN_TESTS   := PageRecorder|RequestFraming|PrintRequest|CheckSNValue|ParaJson|ServerTest|ServerFields|ServerPageValues|PrintServer|Messages

.PHONY: run test deps build build-asan build-fuzz build-tsan check check-asan check-fuzz check-tsan check-layout check-planted services clean

deps:
	bash scripts/install-deps

build: deps
	$(CMAKE) -S . -B $(BUILD) $(GEN) $(LAUNCH) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRX_WERROR=ON
	$(CMAKE) --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/brindomex $(ARGS)

build-asan: deps
	$(CMAKE) -S . -B $(BUILD_ASAN) $(GEN) $(LAUNCH) -DCMAKE_BUILD_TYPE=Debug -DBRX_WERROR=ON -DBRX_SANITIZE=ON -DBRX_BENCH=OFF
	$(CMAKE) --build $(BUILD_ASAN) -j $(JOBS)

build-fuzz: deps
	$(CMAKE) -S . -B $(BUILD_FUZZ) $(GEN) $(LAUNCH) -DCMAKE_BUILD_TYPE=Debug -DBRX_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
	$(CMAKE) --build $(BUILD_FUZZ) -j $(JOBS)

build-tsan: deps
	$(CMAKE) -S . -B $(BUILD_TSAN) $(GEN) $(LAUNCH) -DCMAKE_BUILD_TYPE=Debug -DBRX_WERROR=ON -DBRX_TSAN=ON -DBRX_BENCH=OFF
	$(CMAKE) --build $(BUILD_TSAN) -j $(JOBS) --target $(TSAN_TARGETS)

services: deps
	bash scripts/start-services

check: build services
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

check-asan: build-asan services
	ctest --test-dir $(BUILD_ASAN) --output-on-failure -j $(JOBS)

check-tsan: build-tsan services
	ctest --test-dir $(BUILD_TSAN) --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

check-fuzz: build-fuzz
	ctest --test-dir $(BUILD_FUZZ) --output-on-failure -j $(JOBS)

# Faults users met, planted one at a time into the sources (scripts/check-planted-faults.rows):
# each must make the journey or a test of the commit path fail. The normal build's test
# programs are rebuilt per fault; the sources and build/ are left as they were.
check-planted: check
	python3 scripts/check-planted-faults --build $(BUILD)

# While a fault is planted the sources are not as committed: under make -j, the other builds
# of the same run wait until every planted file is back.
ifneq ($(filter test check-planted,$(MAKECMDGOALS)),)
build-asan build-tsan build-fuzz: | check-planted
endif

# Includes that point down the layers, code as clang-format writes it, and no text a user reads
# written into the code in one language.
check-layout: deps
	bash scripts/check-layers
	bash scripts/check-format
	python3 scripts/check-literals

# The whole suite: the layering and format checks, the normal build, the planted faults, the
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer, the print server's tests
# under ThreadSanitizer, and the fuzz targets replaying their seed corpora.
test: check-layout check check-planted check-asan check-tsan check-fuzz

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_TSAN)
