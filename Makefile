# Two commands do everything: `make run` plays, `make test` runs the whole test suite. Both
# install missing Debian packages first: `make run` only what playing needs and builds only
# the game in ./build-play; `make test` everything, in ./build. `make package` makes the
# Debian packages in ./build-package.
BUILD ?= build
PLAY_BUILD ?= build-play
PACKAGE_BUILD ?= build-package
JOBS ?= $(shell nproc)

.PHONY: deps configure build play-build run test demo bench package clean

deps:
	@./tools/install-deps.sh play test

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play-build:
	@./tools/install-deps.sh play
	@test -f $(PLAY_BUILD)/build.ninja || \
		cmake -S . -B $(PLAY_BUILD) -G Ninja -DBUILD_TESTING=OFF -DZFDK_BENCH=OFF
	cmake --build $(PLAY_BUILD) -j $(JOBS) --target zfdk

run: play-build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		./$(PLAY_BUILD)/game/zfdk; \
	else \
		echo "No display here: rendering the recorded demo to demo.gif instead."; \
		$(MAKE) --no-print-directory demo; \
	fi

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

demo: play-build
	./$(PLAY_BUILD)/game/zfdk --headless --input demo/demo.input --gif demo.gif > /dev/null
	@echo "wrote demo.gif"

# The benchmark build is optimised as a release would be: Release with link-time optimisation,
# in its own folder so the test build keeps its debug information.
BENCH_BUILD ?= build-bench

bench: deps
	@test -f $(BENCH_BUILD)/build.ninja || cmake -S . -B $(BENCH_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON -DBUILD_TESTING=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target zfdk-bench
	./$(BENCH_BUILD)/bench/zfdk-bench

package:
	@./tools/install-deps.sh play package
	JOBS=$(JOBS) ./tools/make-package.sh $(PACKAGE_BUILD)

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(PLAY_BUILD) $(PACKAGE_BUILD)
