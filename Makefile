# The whole set-up on a fresh Debian machine:
#   make demo   installs what is missing, builds, runs the most complete program on examples/
#   make test   installs what is missing, builds, runs every test (sanitizers on)
JOBS ?= $(shell nproc)

.PHONY: deps build build-test test demo clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build build -j $(JOBS)

build-test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUX_SANITIZE=ON
	cmake --build build-test -j $(JOBS)

test: build build-test
	cd build-test && ctest -j $(JOBS) --output-on-failure

demo: build
	./scripts/demo.sh build

clean:
	rm -rf build build-test
