# The project's front door: each target installs what it needs, then builds with CMake.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
PREFIX ?= /usr/local
# The second build of make test: every test again under AddressSanitizer and
# UndefinedBehaviorSanitizer. LeakSanitizer stays on; tests/lsan.supp names only the
# libraries that keep memory until the end by design. It does not read threads' local
# storage (use_tls=0): GCC 12's LeakSanitizer misreads the dynamic thread-local
# storage of the libraries loaded at run time (Mesa's driver among them) and crashes
# in its check, and the viewer's own code keeps nothing there.
SANITIZE ?= -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	LSAN_OPTIONS=use_tls=0:suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all build run test bench install uninstall package clean

all: build

# The viewer alone, also in a tree where make test configured the tests before.
build:
	scripts/install-deps build
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tavrosk

# CTest runs each GoogleTest test alone (BINARY.Suite.Test). A failing test stops the
# run: no further test starts, and a test that has waited in vain for one answer gives
# up every later wait at once, so a broken build fails in about a minute rather than
# in one timeout a wait.
CTEST_FLAGS ?= --output-on-failure --stop-on-failure

# Both of make test's builds treat a compiler warning as an error: several faults
# (a copy past a colour's end, a loop past a matrix's) show first as warnings. make
# build does not ask for it, so that a newer compiler's new warning does not stop a
# person building the viewer; the tree keeps the setting of the last make test.
WARNINGS_AS_ERRORS = -DCMAKE_COMPILE_WARNING_AS_ERROR=ON

test:
	scripts/install-deps test
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DBUILD_TESTING=ON $(WARNINGS_AS_ERRORS)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) $(CTEST_FLAGS) -j $(JOBS)
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON $(WARNINGS_AS_ERRORS) \
		-DCMAKE_CXX_FLAGS="$(SANITIZE)"
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(BUILD)-sanitize $(CTEST_FLAGS) -j $(JOBS)

# Frame and capture times, then the input storm's throughput: 20,000 events from the
# first sent to the answer of the final report, with the storm test's malloc setting
# and without it, each with the program's resident memory at start-up and after the
# storm and its idle processor use.
bench:
	scripts/install-deps test
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS) --target tavrosk_bench tavrosk_storm_bench
	tests/with-xvfb -s 3840x2160x24 $(BUILD)/bench/tavrosk_bench
	tests/with-xvfb -s 1920x1280x24 $(BUILD)/bench/tavrosk_storm_bench

# Installs what make build made; it builds nothing and installs no packages, so that
# sudo make install does not build as root.
install:
	@test -x $(BUILD)/tavrosk || { echo "nothing built in $(BUILD): run make build first" >&2; exit 1; }
	cmake --install $(BUILD) --prefix $(PREFIX)

# Removes exactly what make install puts under PREFIX.
uninstall:
	@test -f $(BUILD)/cmake_install.cmake || { echo "nothing built in $(BUILD): run make build first" >&2; exit 1; }
	scripts/uninstall $(BUILD) $(PREFIX)

# dpkg-shlibdeps, which finds the package's dependencies, needs dpkg-dev and file.
package: build
	scripts/install-deps package
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize
