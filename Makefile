# make run: build and start the client.  make test: build everything and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
# The program-level test files that passed only when run a second time (tests/desktop/run.sh).
RETRY_RECORD := $(CURDIR)/$(BUILD)/tests-passed-on-retry.txt

.PHONY: all deps web native test test-phases test-native test-web web-lint web-typecheck web-units web-e2e web-checks run clean

all: native

deps:
	@tools/install-deps.sh

# The page the program serves, in dist/ (its type check is web-typecheck's).
web: deps
	cd web && npx vite build

native: web
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)

# Every phase starts as soon as what it needs is built, beside the others; each takes its worker
# count from the machine. The last line names the tests that passed only on their retry.
test:
	@mkdir -p $(BUILD) && rm -f $(RETRY_RECORD) $(RETRY_RECORD).log
	@status=0; $(MAKE) --no-print-directory -j --output-sync=target test-phases || status=$$?; \
	  if [ -s $(RETRY_RECORD) ]; then cat $(RETRY_RECORD).log; retried=$$(paste -sd, $(RETRY_RECORD) | sed 's/,/, /g'); fi; \
	  echo "passed on retry: $${retried:-none}"; \
	  exit $$status

test-phases: test-native web-lint web-typecheck web-units web-e2e web-checks

# The native units, the fuzzer and the program-level tests (which retry a failed file once).
test-native: native
	OXEL_RETRY_RECORD=$(RETRY_RECORD) ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-web: web-lint web-typecheck web-units web-e2e web-checks

web-lint: deps
	cd web && npm run lint

web-typecheck: deps
	cd web && npm run typecheck

# Vitest: the page's units (jsdom), its component tests in Chromium and the stand-in's tests.
web-units: deps
	cd web && npm test

# The end-to-end tests run on the e2e page, which the native build makes.
web-e2e: native
	cd web && npm run e2e

# The translation tables and the built site (dist/).
web-checks: web
	cd web && npm run check:locales && npm run test:static

# The program built against the local stand-in service (its own web build and native build),
# which is its update server too; the stand-in also serves the page at its public origin.
run: deps
	cd web && npm run build -- --mode standin --outDir ../$(BUILD)/web-standin --emptyOutDir
	cmake -S . -B $(BUILD)/run -G Ninja -DOXEL_DIST_DIR=$(CURDIR)/$(BUILD)/web-standin -DOXEL_UPDATE_SERVER=http://127.0.0.1:8787
	cmake --build $(BUILD)/run -j $(JOBS) --target app
	tools/install-desktop-entry.sh $(BUILD)/run
	tools/run-with-standin.sh $(BUILD)/run/app $(BUILD)/web-standin

clean:
	rm -rf $(BUILD) dist
