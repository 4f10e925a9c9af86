# make run: build and start the client.  make test: build everything and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps web native test test-native test-web run clean

all: native

deps:
	@tools/install-deps.sh

web: deps
	cd web && npm run build

native: web
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)

test: native
	$(MAKE) test-native test-web

test-native:
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-web:
	cd web && npm run lint && npm run typecheck && npm test && npm run check:locales && npm run test:static && npm run e2e

run: native
	@if [ -n "$$DISPLAY" ]; then $(BUILD)/app; else xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- $(BUILD)/app; fi

clean:
	rm -rf $(BUILD) dist
