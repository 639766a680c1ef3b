# Two commands do everything: `make run` plays, `make test` runs the whole test suite. Both
# install missing Debian packages first: `make run` only what playing needs and builds only
# the game in ./build-play; `make test` everything, in ./build. `make package` makes the
# Debian packages in ./build-package; `make release` every artefact into ./build-release.
# Every build is a preset of CMakePresets.json (`cmake --list-presets`), so CMake alone builds
# the same variants; these are the presets' folders (the reproducibility test builds the
# packages and the Windows programs in folders of its own).
BUILD ?= build
PLAY_BUILD ?= build-play
LIBRETRO_BUILD ?= build-libretro
PACKAGE_BUILD ?= build-package
WINBUILD ?= build-win
JOBS ?= $(shell nproc)
# Every archive's file times, and the version's date, come from the last commit, so that two
# builds of one commit give the same bytes (no time stamp of the build itself).
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: deps configure build play-build run libretro test demo bench package web web-kit web-test windows \
	windows-kit test-windows kit-test release clean

deps:
	@./tools/install-deps.sh play test

configure: deps
	@test -f $(BUILD)/build.ninja || cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

# The game alone, optimised as every shipped build is (Release, optimised at link time, at -O2;
# the benchmarks measure it beside -O3), without debugging information.
play-build:
	@./tools/install-deps.sh play
	@test -f $(PLAY_BUILD)/build.ninja || cmake --preset play
	cmake --build --preset play -j $(JOBS)

run: play-build
	@./tools/play-or-demo.sh $(PLAY_BUILD)

# The game as a libretro core, optimised as every shipped build is:
# build-libretro/libretro/zfdk_libretro.so and its zfdk_libretro.info (README, "In RetroArch").
libretro:
	@./tools/install-deps.sh play
	@test -f $(LIBRETRO_BUILD)/build.ninja || cmake --preset libretro
	cmake --build --preset libretro -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)

demo: play-build
	./$(PLAY_BUILD)/game/zfdk --headless --input demo/demo.input --gif demo.gif > /dev/null
	@echo "wrote demo.gif"

# The benchmark build is optimised as every release is: Release with link-time optimisation,
# in its own folder so the test build keeps its debug information.
BENCH_BUILD = build-bench

bench: deps
	@test -f $(BENCH_BUILD)/build.ninja || cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	./$(BENCH_BUILD)/bench/zfdk-bench

package:
	@./tools/install-deps.sh play package
	JOBS=$(JOBS) ./tools/make-package.sh $(PACKAGE_BUILD)

# The browser build: the game and the showcase as a static site in build-web/site, the game as
# one page that works opened from disk in build-web/zfdk.html, the game for node in
# build-web/node/zfdk.js, and the playground, whose PNG comes from libpng and zlib built from
# Debian's sources for emscripten in build-web/deps. The preset names Debian's emscripten
# toolchain file; through emcmake it takes the one of whichever emscripten is on the path. The
# library's reference, whose pictures native programs draw, and the icon program, which draws
# the site's icons, are built natively in build-web/native first.
WEB_BUILD = build-web

web:
	@./tools/install-deps.sh play web
	@test -f $(WEB_BUILD)/native/build.ninja || cmake -S . -B $(WEB_BUILD)/native -G Ninja \
		-DBUILD_TESTING=OFF -DZFDK_BENCH=OFF
	cmake --build $(WEB_BUILD)/native -j $(JOBS) --target zfdk_reference zfdk_make_icon
	@NODE_PATH=/usr/share/nodejs bash tools/windows/build-deps.sh $(WEB_BUILD) web
	@test -f $(WEB_BUILD)/build.ninja || emcmake cmake --preset web
	cmake --build --preset web -j $(JOBS)
	@echo
	@echo "Built $(WEB_BUILD)/site. To play, serve it on this machine and open the address:"
	@echo "    node tests/web/serve.js $(WEB_BUILD)/site 8000   # then http://127.0.0.1:8000/"
	@echo "    (or: python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD)/site 8000)"

# The kit for one's own programs in the browser, build-web/kit: with it
# `emcmake cmake -DCMAKE_FIND_ROOT_PATH=$PWD/build-web/kit` builds NAME.js for node and, through
# zfdk_add_web_page(NAME), a page like the game's.
web-kit: web
	cmake --install $(WEB_BUILD) --component dev --prefix $(CURDIR)/$(WEB_BUILD)/kit

# The browser build's tests: the node build replays every input file to the native build's
# pictures, and the page is played in Debian's chromium through playwright-core.
web-test: build web
	cd tests/web && npm ci --no-audit --no-fund
	bash tests/web/node_replay.sh $(CURDIR)/$(BUILD)/game/zfdk $(CURDIR)/$(WEB_BUILD)/node/zfdk.js
	node tests/web/browser_test.js $(WEB_BUILD)/site $(BUILD)/game/zfdk

# The build runs a program of its own (the icon's drawing) under wine, in the tests' prefix.
WINEPREFIX ?= /tmp/zfdk-wine-$(shell id -u)
# The Windows programs, cross-built with mingw-w64 into $(WINBUILD) (zfdk.exe and the others),
# then the zip (its file times in UTC: a zip stores local time) and the installer. ZFDK_DEPS names a finished prefix of the libraries to use
# instead of building them in $(WINBUILD)/deps; WINDOWS_TESTS=OFF builds the programs alone.
ZFDK_DEPS ?= $(abspath $(WINBUILD))/deps
WINDOWS_TESTS ?= ON
windows:
	@./tools/install-deps.sh windows
	@test -f $(ZFDK_DEPS)/.complete || bash tools/windows/build-deps.sh $(WINBUILD)
	@test -f $(WINBUILD)/build.ninja || cmake -S . -B $(WINBUILD) -G Ninja \
		-DCMAKE_TOOLCHAIN_FILE=tools/windows/toolchain.cmake -DZFDK_DEPS=$(ZFDK_DEPS) \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=$(WINDOWS_TESTS)
	@WINEPREFIX=$(WINEPREFIX) bash -c 'source tools/windows/wine.bash'
	WINEPREFIX=$(WINEPREFIX) WINEDEBUG=-all cmake --build $(WINBUILD) -j $(JOBS)
	cd $(WINBUILD) && umask 022 && TZ=UTC cpack -G ZIP >/dev/null && ls $(CURDIR)/$(WINBUILD)/zfdk-*-win64.zip
	@umask 022 && bash tools/windows/make-installer.sh $(WINBUILD)

# The kit for one's own programs on Windows, build-win/kit, used as
# `cmake -DCMAKE_TOOLCHAIN_FILE=build-win/kit/toolchain.cmake`: a static NAME.exe.
windows-kit: windows
	cmake --install $(WINBUILD) --component dev --prefix $(CURDIR)/$(WINBUILD)/kit

# The Windows programs' tests under wine, against the native build.
test-windows: build windows
	bash tests/windows/run.sh $(BUILD) $(WINBUILD)

# The kit's examples built as a program of one's own is, from a copy outside the tree, with the
# Linux, browser and Windows kits: node and wine replay their input files to the same pictures,
# and paint's libretro cores (Linux and Windows) show them in the tests' own frontend.
kit-test: build web-kit windows-kit
	WINEPREFIX=$(WINEPREFIX) bash tests/kit/other_builds.sh $(BUILD) $(WEB_BUILD)/kit $(WINBUILD)/kit \
		$(WINBUILD)

# Every artefact of a release in one folder with SHA256SUMS: the three .debs, the Windows zip and
# installer, the browser site as a zip and the source tarball of the last commit.
RELEASE_DIR ?= build-release
release: package windows web
	bash tools/make-release.sh $(RELEASE_DIR) $(PACKAGE_BUILD) $(WINBUILD) $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(PLAY_BUILD) $(LIBRETRO_BUILD) $(PACKAGE_BUILD) $(WEB_BUILD) $(WINBUILD) \
		$(RELEASE_DIR)
