# The two commands of the README: `make run` starts the editor, `make test` runs every test.
# Both first install the Debian packages listed in cmake/debian-packages.txt that are missing.

JOBS ?= $(shell nproc)
TEST_PRESETS ?= dev asan fuzz mingw

.PHONY: all deps run test build bench clean

all: build

deps:
	@sh cmake/install-packages.sh cmake/debian-packages.txt

build: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

run: build
	./build/dev/editor/vantile

test: deps
	@set -e; for preset in $(TEST_PRESETS); do \
	  echo "== $$preset =="; \
	  cmake --preset $$preset; \
	  cmake --build --preset $$preset -j $(JOBS); \
	  ctest --preset $$preset -j $(JOBS); \
	done

# Benchmarks print figures; they are not tests.
bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/*_bench; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf build
