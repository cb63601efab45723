# Entry points: `make play` plays the game, `make test` runs the tests.
.PHONY: play test test-asan bench deps clean web web-serve web-test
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

# The browser build: its libraries from Debian's source packages (built once into build/web/deps), then
# the game as WebAssembly with its page, in build/web. Nothing here is needed by play or test.
web: deps
	@scripts/web-deps build/web/deps
	@cmake --preset web >/dev/null
	@cmake --build --preset web --target fangwood

# Serves the page on 127.0.0.1 (PORT, 8080 by default) with the headers the game's threads need.
web-serve: web
	scripts/web-serve build/web $${PORT:-8080}

# The browser build's tests: the engine's and the game's under node, then the page in headless Chromium.
web-test: web
	@cmake --build --preset web
	ctest --preset web
	scripts/web-test

clean:
	rm -rf build
