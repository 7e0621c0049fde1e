# Thin wrapper over the CMake presets; the README's two commands use these targets.
.PHONY: setup build run test sanitize bench clean web web-test
setup:
	./scripts/setup
build: setup
	cmake --preset release >/dev/null
	cmake --build --preset release
run: build
	./build/release/flail $(ARGS)
test: build
	ctest --preset release
sanitize: setup
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize
	ctest --preset sanitize
bench: build
	for b in build/release/bench_*; do $$b; done
# The browser build: build/web/ holds the page (index.html, flail.js, flail.wasm, flail.data, the
# icons, the service worker and precompressed copies) for any static server. The libraries come
# from scripts/web-deps (cached outside the clone); the icons are drawn by the native program.
WEB_LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
web: setup
	cmake --preset release >/dev/null
	cmake --build --preset release --target flail
	@mkdir -p build && ./scripts/web-deps > build/web-deps.out && prefix="$$(tail -n 1 build/web-deps.out)" && \
	  NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
	    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$(CURDIR)/build/web" -DFLAIL_WEB_PREFIX="$$prefix" \
	    -DFLAIL_ICON_TOOL="$(CURDIR)/build/release/flail" $(WEB_LAUNCHER) >/dev/null && \
	  NODE_PATH=/usr/share/nodejs cmake --build build/web-cmake --target flail
web-test: web
	./scripts/web-test
clean:
	rm -rf build
