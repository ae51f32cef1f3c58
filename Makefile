# The two commands of the README: `make run` starts the editor, `make test` runs every test.
# Both first install the Debian packages that are missing: `make run` those of
# cmake/debian-packages-run.txt, which building and running the editor need; `make test` and the
# other targets those and the test toolchain of cmake/debian-packages-test.txt.
# JOBS=N limits the build's parallelism (nproc by default).

JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
TEST_PRESETS ?= dev asan fuzz mingw
RUN_PACKAGES = cmake/debian-packages-run.txt
TEST_PACKAGES = cmake/debian-packages-test.txt

.PHONY: all deps run-deps run test build bench install deb screenshot examples windows clean

all: build

run-deps:
	@sh cmake/install-packages.sh $(RUN_PACKAGES)

deps:
	@sh cmake/install-packages.sh $(RUN_PACKAGES) $(TEST_PACKAGES)

build: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

# The editor alone, from the editor preset: no tests and no Windows programs, so the run list
# is enough. It keeps its settings and play file in the folder it starts in: build/run, not the
# tree.
run: run-deps
	cmake --preset editor
	cmake --build --preset editor -j $(JOBS)
	mkdir -p build/run
	cd build/run && ../editor/app/vantile

# The Windows editor first: the dev build's end-to-end test runs it under Wine. Every group runs,
# whatever an earlier one did; a line per group at the end says how each went.
test: deps windows
	@sh cmake/test-groups.sh $(JOBS) $(TEST_PRESETS)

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
# ~/.cache/vantile (its steps and logs told as it builds; a failed build stops here), then
# vantile.exe and vantile-art.exe in build/windows, with the zip and the installer.
windows: deps
	@qt=$$(sh cmake/windows/qt-for-windows.sh) && \
	  cmake --preset windows -DVANTILE_QT_PREFIX="$$qt" && \
	  cmake --build --preset windows -j $(JOBS)

# The README's screenshot, made by the real program under Xvfb, in the tests' private runtime
# folder. The dev build's Docs.ScreenshotIsTheWindowOfToday fails until it is remade after a
# change to the window's look.
screenshot: build
	cmake --build --preset dev --target readme_screenshot
	XDG_RUNTIME_DIR=$(CURDIR)/build/dev/test-runtime \
	  ./build/dev/tests/e2e/readme_screenshot ./build/dev/app/vantile docs/screenshot.png

# The sample pictures of docs/examples, drawn again by docs/make_examples.cpp.
examples: deps
	cmake --preset dev
	cmake --build --preset dev --target make_examples
	./build/dev/docs/make_examples docs/examples

clean:
	rm -rf build
