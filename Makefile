# Crumb Clock: `make play` to play, `make test` to test. Both install what is missing first.

JOBS ?= $(shell nproc)
NATIVE := build/native
ASAN := build/asan
WEB := build/web
EMENV := NODE_PATH=/usr/share/nodejs

.PHONY: play test setup layers native asan web native-test asan-test e2e bench serve clean

play: setup native web
	$(NATIVE)/crumbclock serve --root $(WEB)/site

test: setup layers native-test asan-test web e2e

setup:
	@tools/setup.sh

# An include that runs up a layer fails here (tools/check-layers.mjs holds the order).
layers:
	node tools/check-layers.mjs

native:
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(NATIVE) -j $(JOBS)

native-test: native
	ctest --test-dir $(NATIVE) -j $(JOBS) --output-on-failure

asan:
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DCRUMB_SANITIZE=ON >/dev/null
	cmake --build $(ASAN) -j $(JOBS)

asan-test: asan
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(ASAN) -j $(JOBS) --output-on-failure

web: native
	$(EMENV) emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release -DCRUMB_CONTENT_TOOL=$(abspath $(NATIVE)/crumbcontent) >/dev/null
	$(EMENV) cmake --build $(WEB) -j $(JOBS)

e2e: setup native web
	cd tests/e2e && npm test

bench: native
	$(NATIVE)/crumbbench

clean:
	rm -rf build
