# Two commands do everything: `make run` plays, `make test` runs the whole test suite.
# Both install missing Debian packages first and build in ./build.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test demo bench clean

deps:
	@./tools/install-deps.sh

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		./$(BUILD)/game/zfdk; \
	else \
		echo "No display here: rendering the recorded demo to demo.gif instead."; \
		$(MAKE) --no-print-directory demo; \
	fi

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

demo: build
	./$(BUILD)/game/zfdk --headless --input demo/demo.input --gif demo.gif > /dev/null
	@echo "wrote demo.gif"

# The benchmark build is optimised as a release would be: Release with link-time optimisation,
# in its own folder so the test build keeps its debug information.
BENCH_BUILD ?= build-bench

bench: deps
	@test -f $(BENCH_BUILD)/build.ninja || cmake -S . -B $(BENCH_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON -DBUILD_TESTING=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target zfdk-bench
	./$(BENCH_BUILD)/bench/zfdk-bench

clean:
	rm -rf $(BUILD) $(BENCH_BUILD)
