# make run: build and start the client.  make test: build everything and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps web native test test-native test-web web-lint web-typecheck web-tests run clean

all: native

deps:
	@tools/install-deps.sh

web: deps
	cd web && npm run build

native: web
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)

# Lint and type checks (one core each) run beside the native tests, which leave cores free.
test: native
	$(MAKE) -j 3 --output-sync=target test-native web-lint web-typecheck
	$(MAKE) web-tests

test-native:
	ctest --test-dir $(BUILD) --output-on-failure --repeat until-pass:2 -j $(JOBS)

test-web: web-lint web-typecheck web-tests

web-lint:
	cd web && npm run lint

web-typecheck:
	cd web && npm run typecheck

web-tests:
	cd web && npm test && npm run check:locales && npm run test:static && npm run e2e

# The program built against the local stand-in service (its own web build and native build).
run: deps
	cd web && npm run build -- --mode standin --outDir ../$(BUILD)/web-standin --emptyOutDir
	cmake -S . -B $(BUILD)/run -G Ninja -DOXEL_DIST_DIR=$(CURDIR)/$(BUILD)/web-standin
	cmake --build $(BUILD)/run -j $(JOBS) --target app
	tools/install-desktop-entry.sh $(BUILD)/run
	tools/run-with-standin.sh $(BUILD)/run/app

clean:
	rm -rf $(BUILD) dist
