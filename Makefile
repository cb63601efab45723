# Entry points: `make play` plays the game, `make test` runs the tests.
.PHONY: play test test-asan bench deps clean
PRESET ?= debug

deps:
	@scripts/install-deps

play: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target fangwood navmesh
	./build/release/fangwood $(ARGS)

test: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET)
	ctest --preset $(PRESET)

test-asan:
	@$(MAKE) --no-print-directory test PRESET=asan

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf build
