# The whole set-up on a fresh Debian machine:
#   make demo   installs what is missing, builds, runs the most complete program on examples/
#   make test   installs what is missing, builds, runs every test (sanitizers on)
#   make fuzz   installs clang, builds the fuzz targets, runs each FUZZ_SECONDS seconds
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: deps build build-test test demo clean fuzz

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build build -j $(JOBS)

# The sanitizer build is compiled at -O1: about a quarter less compile time
# than -O2 on a 2-core CI machine, and the tests run as fast.
build-test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUX_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG"
	cmake --build build-test -j $(JOBS)

test: build build-test
	cd build-test && ctest -j $(JOBS) --output-on-failure

# Not part of test: clang with libFuzzer, in its own build folder; the runs
# go one after the other.
fuzz:
	./scripts/install-deps.sh --fuzz
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DFLUX_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFLUX_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	cmake --build build-fuzz -j 1 --target fuzz

demo: build
	./scripts/demo.sh build

clean:
	rm -rf build build-test build-fuzz
