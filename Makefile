# The two commands of the README: `make run` starts the editor, `make test` runs every test.
# Both first install the Debian packages listed in cmake/debian-packages.txt that are missing.

JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
TEST_PRESETS ?= dev asan fuzz mingw

.PHONY: all deps run test build bench install deb screenshot windows clean

all: build

deps:
	@sh cmake/install-packages.sh cmake/debian-packages.txt

build: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

# The editor keeps its settings and play file in the folder it starts in: build/run, not the tree.
run: build
	mkdir -p build/run
	cd build/run && ../dev/editor/vantile

# The Windows editor first: the dev build's end-to-end test runs it under Wine.
test: deps windows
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

# `make install PREFIX=...` puts the programs, menu entry, icons and man pages under PREFIX.
install: deps
	cmake --preset release -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DBUILD_TESTING=OFF
	cmake --build --preset release -j $(JOBS)
	cmake --install build/release

# `make deb` makes build/release/vantile_*.deb, to install with apt-get install ./vantile_*.deb
deb: deps
	cmake --preset release -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF
	cmake --build --preset release -j $(JOBS)
	cd build/release && cpack -G DEB

# `make windows`: Qt for Windows, built from Debian's source once and then kept in
# ~/.cache/vantile, then vantile.exe and vantile-art.exe in build/windows.
windows: deps
	@qt=$$(sh cmake/windows/build-qt.sh | tail -n 1) && \
	  cmake --preset windows -DVANTILE_QT_PREFIX="$$qt" && \
	  cmake --build --preset windows -j $(JOBS)

# The README's screenshot, made by the real program under Xvfb.
screenshot: build
	cmake --build --preset dev --target readme_screenshot
	./build/dev/tests/e2e/readme_screenshot ./build/dev/editor/vantile docs/screenshot.png

clean:
	rm -rf build
