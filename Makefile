# Two commands do everything: `make run` plays, `make test` runs the whole test suite. Both
# install missing Debian packages first: `make run` only what playing needs and builds only
# the game in ./build-play; `make test` everything, in ./build. `make package` makes the
# Debian packages in ./build-package.
# Every build is a preset of CMakePresets.json (`cmake --list-presets`), so CMake alone builds
# the same variants; these are the presets' folders.
BUILD = build
PLAY_BUILD = build-play
PACKAGE_BUILD = build-package
WINBUILD = build-win
JOBS ?= $(shell nproc)

.PHONY: deps configure build play-build run test demo bench package web web-test windows test-windows clean

deps:
	@./tools/install-deps.sh play test

configure: deps
	@test -f $(BUILD)/build.ninja || cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

# The game alone, optimised as the tests build it but without debugging information, which
# costs a third of the compile time.
play-build:
	@./tools/install-deps.sh play
	@test -f $(PLAY_BUILD)/build.ninja || cmake --preset play
	cmake --build --preset play -j $(JOBS)

run: play-build
	@./tools/play-or-demo.sh $(PLAY_BUILD)

test: build
	ctest --preset default -j $(JOBS)

demo: play-build
	./$(PLAY_BUILD)/game/zfdk --headless --input demo/demo.input --gif demo.gif > /dev/null
	@echo "wrote demo.gif"

# The benchmark build is optimised as a release would be: Release with link-time optimisation,
# in its own folder so the test build keeps its debug information.
BENCH_BUILD = build-bench

bench: deps
	@test -f $(BENCH_BUILD)/build.ninja || cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	./$(BENCH_BUILD)/bench/zfdk-bench

package:
	@./tools/install-deps.sh play package
	JOBS=$(JOBS) ./tools/make-package.sh $(PACKAGE_BUILD)

# The browser build: the game and the showcase as a static site in build-web/site, and the game
# for node in build-web/node/zfdk.js. The preset names Debian's emscripten toolchain file; through
# emcmake it takes the one of whichever emscripten is on the path. The library's reference, whose
# pictures native programs draw, is built natively in build-web/native first and copied into the
# site.
WEB_BUILD = build-web

web:
	@./tools/install-deps.sh play web
	@test -f $(WEB_BUILD)/native/build.ninja || cmake -S . -B $(WEB_BUILD)/native -G Ninja \
		-DBUILD_TESTING=OFF -DZFDK_BENCH=OFF
	cmake --build $(WEB_BUILD)/native -j $(JOBS) --target zfdk_reference
	@test -f $(WEB_BUILD)/build.ninja || emcmake cmake --preset web
	cmake --build --preset web -j $(JOBS)
	@echo
	@echo "Built $(WEB_BUILD)/site. To play, serve it on this machine and open the address:"
	@echo "    node tests/web/serve.js $(WEB_BUILD)/site 8000   # then http://127.0.0.1:8000/"
	@echo "    (or: python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD)/site 8000)"

# The browser build's tests: the node build replays every input file to the native build's
# pictures, and the page is played in Debian's chromium through playwright-core.
web-test: build web
	cd tests/web && npm ci --no-audit --no-fund
	bash tests/web/node_replay.sh $(CURDIR)/$(BUILD)/game/zfdk $(CURDIR)/$(WEB_BUILD)/node/zfdk.js
	node tests/web/browser_test.js $(WEB_BUILD)/site $(BUILD)/game/zfdk

# The build runs a program of its own (the icon's drawing) under wine, in the tests' prefix.
WINEPREFIX ?= /tmp/zfdk-wine-$(shell id -u)
# The Windows programs, cross-built with mingw-w64 into $(WINBUILD) (zfdk.exe and the others).
windows:
	@./tools/install-deps.sh windows
	@bash tools/windows/build-deps.sh $(WINBUILD)
	@test -f $(WINBUILD)/build.ninja || cmake --preset windows
	@WINEPREFIX=$(WINEPREFIX) bash -c 'source tools/windows/wine.bash'
	WINEPREFIX=$(WINEPREFIX) cmake --build --preset windows -j $(JOBS)
	cpack --preset windows >/dev/null && ls $(CURDIR)/$(WINBUILD)/zfdk-*-win64.zip

# The Windows programs' tests under wine, against the native build.
test-windows: build windows
	bash tests/windows/run.sh $(BUILD) $(WINBUILD)

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(PLAY_BUILD) $(PACKAGE_BUILD) $(WEB_BUILD) $(WINBUILD)
