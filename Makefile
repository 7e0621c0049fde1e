# Thin wrapper over the CMake presets; the README's two commands use these targets.
.PHONY: setup build run test sanitize bench clean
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
clean:
	rm -rf build
