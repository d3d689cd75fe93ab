# Crumb Clock: `make play` to play, `make test` to test. Both install what is missing first.

JOBS ?= $(shell nproc)
NATIVE := build/native
ASAN := build/asan
WEB := build/web
EMENV := NODE_PATH=/usr/share/nodejs
BALANCE := build/balance
# Game hours of each balance run, and the pattern of play of the idle player.
BALANCE_HOURS ?= 168
IDLE_SESSIONS ?= 15m/4h

FUZZ := build/fuzz
FUZZ_SECONDS ?= 60

.PHONY: play test setup layers native asan web native-test asan-test e2e e2e-nginx measure bench balance soak serve clean fuzz

play: setup native web
	$(NATIVE)/crumbclock serve --root $(WEB)/site

test: setup layers native-test asan-test web e2e e2e-nginx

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

# The first screen is drawn into the page once the game is built (tools/prerender.mjs); the
# page's policy for other servers (csp.conf, for deploy/nginx) is taken from the drawn page; the
# service worker's list is made again from a fresh copy, so the page's revision is the drawn one's,
# and the site compressed again.
web: setup native
	$(EMENV) emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release -DCRUMB_CONTENT_TOOL=$(abspath $(NATIVE)/crumbcontent) >/dev/null
	$(EMENV) cmake --build $(WEB) -j $(JOBS)
	node tools/prerender.mjs $(WEB)/site $(NATIVE)/crumbclock
	$(NATIVE)/crumbclock policy --nginx $(WEB)/site/index.html >$(WEB)/csp.conf.new && mv $(WEB)/csp.conf.new $(WEB)/csp.conf
	cp web/sw.js $(WEB)/site/sw.js
	node tools/precache.mjs $(WEB)/site
	node tools/precompress.mjs $(WEB)/site

e2e: setup native web
	cd tests/e2e && npm test

# The same browser tests against the shipped nginx configuration (deploy/nginx).
e2e-nginx: setup native web
	cd tests/e2e && CRUMB_SERVER=nginx npm test

# The web figures beside floor pages it builds (and beside SECOND, a page's address or folder, when
# given); minutes long and moved by the machine's load, so not part of make test.
measure: setup native web
	cd tests/e2e && MEASURE_FROM=$(CURDIR) $(EMENV) node measure.mjs $(SECOND)

# Each target for FUZZ_SECONDS from its seeds in fuzz/corpus (new inputs go to build/fuzz/corpus);
# a crash is written into fuzz/corpus, where the native tests then run it.
fuzz: setup native
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRUMB_FUZZ=ON -DCRUMB_CONTENT_TOOL=$(abspath $(NATIVE)/crumbcontent) >/dev/null
	cmake --build $(FUZZ) -j $(JOBS)
	for target in GameStore:game DateHeader:date PathResolver:path TaskRecord:content; do \
		mkdir -p $(FUZZ)/corpus/$${target##*:}; \
		$(FUZZ)/fuzz$${target%%:*} -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=fuzz/corpus/$${target##*:}/ \
			$(FUZZ)/corpus/$${target##*:} fuzz/corpus/$${target##*:} || exit 1; \
	done

bench: native
	$(NATIVE)/crumbbench

# Thirty game days of the active player and the monkey, eight hours of play a day, the bakery's
# rules checked every minute and reloads at random minutes (the short soak runs in make test).
soak: native
	CRUMB_SOAK_DAYS=30 $(NATIVE)/crumbtests --gtest_filter='Players/SoakTest.*'

# The simulated active and idle players, drawn into content/balance.svg with their summaries.
balance: setup native
	$(NATIVE)/crumbclock simulate --hours $(BALANCE_HOURS) --strategy active --out $(BALANCE)
	$(NATIVE)/crumbclock simulate --hours $(BALANCE_HOURS) --strategy idle --sessions $(IDLE_SESSIONS) --out $(BALANCE)
	gnuplot -e "dir='$(BALANCE)'; out='content/balance.svg'" tools/balance.gp
	cat $(BALANCE)/active-summary.txt $(BALANCE)/idle-summary.txt > content/balance-summary.txt

clean:
	rm -rf build
