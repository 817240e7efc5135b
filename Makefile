# Damworks: `make play` builds and runs the game, `make test` builds and passes the tests.
# Both install what they need first (scripts/install-deps.sh).

BUILD_DIR ?= build
ASAN_DIR ?= build-asan
RELEASE_DIR ?= build-release
CLANG_DIR ?= build-clang
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
CLANG = -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
WEB_DIR ?= build-web
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

PREFIX ?= /usr/local

MEMORY_SECONDS ?= 60

.PHONY: deps configure build release play test bench memory asan clang fuzz kills install format web test-web serve-web clean

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The game as players get it: optimised, store build (no kit logs, no forced A/B sample).
release: deps
	@cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDAMWORKS_STORE_BUILD=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(RELEASE_DIR) --target damworks -j $(JOBS)

# A window where there is a display; otherwise the headless autoplay demo.
play: build
	@./scripts/play.sh $(BUILD_DIR)/damworks

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD_DIR) --target benches -j $(JOBS)
	@./scripts/run-benches.sh $(BUILD_DIR)

# Peak memory of the game in a window (Xvfb when there is no display), twice on one data directory,
# with where it goes. A measurement, not a test: it prints figures and passes or fails on nothing.
memory: build
	@python3 scripts/memory.py $(BUILD_DIR)/damworks $(MEMORY_SECONDS)

asan: deps
	@cmake -S . -B $(ASAN_DIR) -G Ninja -DDAMWORKS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@# Leak checks stay off: Mesa's GL driver leaks a little when a context closes, in code
	@# that is unloaded before the report and so cannot be suppressed by name.
	@cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The same build and tests with clang 14 (the web build's compiler).
clang: deps
	@cmake -S . -B $(CLANG_DIR) -G Ninja $(CLANG) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(CLANG_DIR) -j $(JOBS)
	@cd $(CLANG_DIR) && ctest --output-on-failure -j $(JOBS)

# The readers of outside data under libFuzzer, FUZZ_SECONDS each, over fuzz/corpus.
fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja $(CLANG) -DDAMWORKS_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_DIR) --target fuzzers -j $(JOBS)
	@./scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The bot killed at a hundred random moments of play; prints the worst lag of the save record.
kills: build
	@python3 tests/app/kills.py $(BUILD_DIR)/damworks 100

# A stripped game and its assets under $(PREFIX) (bin/damworks, share/damworks/assets).
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip >/dev/null
	@du -sh $(PREFIX)/bin/damworks $(PREFIX)/share/damworks | sed 's/^/installed: /'

# Every source file in the style of .clang-format.
format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# The browser build: damworks.html/.js/.wasm/.data in $(WEB_DIR). The native build comes first:
# its generators write the assets the page packages. The web libraries are built once, cached
# in $(WEB_DIR)/deps.
web: build
	@./scripts/install-deps.sh web
	@JOBS=$(JOBS) ./scripts/web-deps.sh $(WEB_DIR)/deps
	@. $(WEB_DIR)/deps/env.sh && emcmake cmake -S . -B $(WEB_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_FIND_ROOT_PATH=$(abspath $(WEB_DIR))/deps/prefix -DDAMWORKS_WEB_ASSETS=$(abspath assets) \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch" >/dev/null
	@. $(WEB_DIR)/deps/env.sh && cmake --build $(WEB_DIR) --target damworks -j $(JOBS)
	@./scripts/web-sizes.sh $(WEB_DIR)

# Under node there is no GL context or window (pictures), no child process, no local socket (a test
# server) and no file of the source tree, and the data directory is the browser's: the tests that
# need those run natively only.
WEB_NATIVE_ONLY_TESTS = Screenshot|ShippedLook|ShopScreens|Window|DemoScene|GameScreens|MapScreens|WorldMapPictures|BuildIslandScreens|IslandTest|RenderSceneTypes|^App[.]|SurvivesAProcessKilled|WebRequestsTest|AnalyticsTest|DataDirectoryTest

# The engine and game tests under node, then the page in headless Chromium as a phone
# (WEB_BOT=1: the bot too, in the page).
test-web: web
	@. $(WEB_DIR)/deps/env.sh && cmake --build $(WEB_DIR) -j $(JOBS)
	@. $(WEB_DIR)/deps/env.sh && cd $(WEB_DIR) && ctest --output-on-failure -j $(JOBS) -E '$(WEB_NATIVE_ONLY_TESTS)'
	@./scripts/test-web.sh $(WEB_DIR)

serve-web: web
	@./scripts/serve-web.sh $(WEB_DIR)

clean:
	@rm -rf $(BUILD_DIR) $(ASAN_DIR) $(RELEASE_DIR) $(CLANG_DIR) $(FUZZ_DIR) $(WEB_DIR)
