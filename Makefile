# Entry points: `make demo`, `make test`, `make bench`, `make install`,
# `make dek`. Each installs what is missing, configures and builds first.

BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
# The externals alone, no test code: what demo, install and dek take.
EXTERNALS_BUILD ?= build-externals
JOBS       ?= $(shell nproc)
MAKEFLAGS  += --no-print-directory
PD_BATCH   = pd -nogui -batch -nrt -noprefs -nosound -nomidi -stderr

# With PREBUILT=1, demo, install and dek take $(EXTERNALS_BUILD) as it
# stands: no deps, no cmake (the tests install from the build they run in).
PREBUILT   ?=
DEMO_PATCH ?= examples/demo.pd

# make install copies into $(DESTDIR)$(PDLIBDIR)/kova/; Pd 0.53 searches
# ~/.local/lib/pd/extra.
PDLIBDIR   ?= $(HOME)/.local/lib/pd/extra
KOVA_DIR    = $(DESTDIR)$(PDLIBDIR)/kova
# make dek writes kova[v<tag>](<os>-<cpu>-<float bits>).dek and its .sha256
# here, the tag being the build's.
DEK_DIR    ?= $(EXTERNALS_BUILD)
DEK_CPU     = $(patsubst x86_64,amd64,$(patsubst aarch64,arm64,$(patsubst i%86,i386,$(shell uname -m))))
DEK_ARCH    = Linux-$(DEK_CPU)-32

.PHONY: all deps build build-asan externals demo test bench install uninstall dek bench-peers clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Release -DKOVA_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

externals:
ifneq ($(PREBUILT),1)
	@./scripts/install-deps.sh externals
	@cmake -S . -B $(EXTERNALS_BUILD) -DCMAKE_BUILD_TYPE=Release -DKOVA_TESTS=OFF -DKOVA_BENCH=OFF >/dev/null
	@cmake --build $(EXTERNALS_BUILD) -j $(JOBS) >/dev/null
endif

# Runs the demo headless; Pd quits from its command line once the patch has
# loaded. Fails, showing Pd's whole console, when Pd fails, an object is not
# created or any error line is printed.
demo: externals
	@echo "== make demo: $(DEMO_PATCH) in a headless Pd, with -path $(EXTERNALS_BUILD)/externals"
	@out=$$(timeout 60 $(PD_BATCH) -path $(EXTERNALS_BUILD)/externals -open $(DEMO_PATCH) -send "pd quit" 2>&1); \
	status=$$?; \
	if [ $$status -eq 0 ] && ! printf '%s\n' "$$out" | grep -q "couldn't create\|^error: "; then \
		printf '%s\n' "$$out" | grep -v '^verbose'; \
		echo "== make demo: $(DEMO_PATCH) ran: every object created, no error"; \
	else \
		printf '%s\n' "$$out"; \
		if [ $$status -ne 0 ]; then echo "== demo failed: Pd exited with $$status"; \
		else echo "== demo failed: an object was not created or an error was printed (above)"; fi; \
		exit 1; \
	fi

# Both builds, ctest in each, then one summary of every test run (the
# failed ones' output above it). The lines of the builds and of ctest go to
# $(TEST_LOG); VERBOSE=1 shows them instead (ctest's in the log as well).
TEST_LOG ?= $(BUILD)/make-test.log
test: deps
	@mkdir -p $(BUILD) && : > $(TEST_LOG)
	@echo "== make test: building $(BUILD)/ and $(ASAN_BUILD)/, then their tests (the lines: $(TEST_LOG), or VERBOSE=1)"
	@for target in build build-asan; do \
		if [ -n "$(VERBOSE)" ]; then $(MAKE) $$target || exit 1; \
		elif ! $(MAKE) $$target >> $(TEST_LOG) 2>&1; then \
			grep -A3 -E ': (fatal )?error|CMake Error' $(TEST_LOG) | head -n 60 | grep . || tail -n 30 $(TEST_LOG); \
			echo "== make test: make $$target failed (all its lines: $(TEST_LOG))"; exit 1; \
		fi; \
	done
	@python3 scripts/run-tests.py --log $(TEST_LOG) --jobs $(JOBS) $(if $(VERBOSE),--verbose) $(BUILD) $(ASAN_BUILD)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DKOVA_BENCH=ON -DKOVA_TESTS=OFF >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target kova_bench_run

# The binaries with their help, overview and meta patches, the examples, the
# README and the LICENSE, listed in kova/.kova-manifest. uninstall removes
# the files of that list that are as installed (a patch of the user's own,
# or an installed one the user changed, stays), then the folders once empty.
install: externals
	@./scripts/install.sh install "$(EXTERNALS_BUILD)/externals" "$(KOVA_DIR)"

uninstall:
	@./scripts/install.sh uninstall "$(KOVA_DIR)"

# A package for Pd's package manager (deken): a zip holding the installed
# kova/ folder, named in deken's format, and its SHA-256 beside it.
dek: externals
	@tag=$$(cat $(EXTERNALS_BUILD)/kova_tag.txt) && version=$${tag#v} && \
	name="kova[v$$version]($(DEK_ARCH)).dek" && \
	stage=$$(mktemp -d) && trap 'rm -rf "$$stage"' EXIT && \
	$(MAKE) install PREBUILT=1 EXTERNALS_BUILD=$(EXTERNALS_BUILD) DESTDIR= PDLIBDIR="$$stage" >/dev/null && \
	mkdir -p $(DEK_DIR) && dek="$$(cd $(DEK_DIR) && pwd)/$$name" && rm -f "$$dek" && \
	(cd "$$stage" && cmake -E tar cf "$$dek" --format=zip kova) && \
	(cd $(DEK_DIR) && sha256sum "$$name" | cut -d' ' -f1 > "$$name.sha256") && \
	echo "wrote $(DEK_DIR)/$$name and $$name.sha256"

# kova~ against the same models on Faust's mi.lib (not part of `make test`);
# the peers are built once into build-peers/.
bench-peers: build
	@command -v faust2puredata >/dev/null 2>&1 || { if [ "$$(id -u)" -eq 0 ]; then s=""; else s="sudo"; fi; \
	  DEBIAN_FRONTEND=noninteractive $$s apt-get install -y -qq --no-install-recommends faust; }
	@python3 bench/peers/run.py --externals $(BUILD)/externals --work build-peers

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(EXTERNALS_BUILD)
