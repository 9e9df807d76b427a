# Entry points: `make demo`, `make test`, `make bench`, `make install`,
# `make dek`. Each installs what is missing, configures and builds first.

BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
# Another processor than the machine's: ARCH=arm64 or ARCH=armhf builds the
# externals with Debian's cross compiler (see "Other processors" below).
ARCH       ?=
# The externals alone, no test code: what demo, install and dek take.
EXTERNALS_BUILD ?= build-externals$(if $(ARCH),-$(ARCH))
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
# here, the tag and the architecture being the build's.
DEK_DIR    ?= $(EXTERNALS_BUILD)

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
	@$(if $(ARCH),./scripts/install-cross.sh $(ARCH))
	@cmake -S . -B $(EXTERNALS_BUILD) -DCMAKE_BUILD_TYPE=Release -DKOVA_TESTS=OFF -DKOVA_BENCH=OFF \
		$(if $(ARCH),-DCMAKE_TOOLCHAIN_FILE=$(TOOLCHAIN_$(ARCH))) >/dev/null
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

# The builds, ctest in each, then one summary of every test run (the failed
# ones' output above it): the native build and the sanitized one, and a
# cross build for each architecture of TEST_ARCHS (see "Other processors"
# below). The lines of the builds and of ctest go to $(TEST_LOG); VERBOSE=1
# shows them instead (ctest's in the log as well).
TEST_LOG ?= $(BUILD)/make-test.log
NATIVE_TESTS ?= yes
TEST_TARGETS = $(if $(NATIVE_TESTS),build build-asan) $(addprefix build-,$(TEST_ARCHS))
TEST_DIRS    = $(if $(NATIVE_TESTS),$(BUILD) $(ASAN_BUILD)) $(addprefix build-,$(TEST_ARCHS))
test: deps
	@mkdir -p $(dir $(TEST_LOG)) && : > $(TEST_LOG)
	@echo "== make test: building $(addsuffix /,$(TEST_DIRS)), then their tests (the lines: $(TEST_LOG), or VERBOSE=1)"
	@for target in $(TEST_TARGETS); do \
		if [ -n "$(VERBOSE)" ]; then $(MAKE) $$target || exit 1; \
		elif ! $(MAKE) $$target >> $(TEST_LOG) 2>&1; then \
			grep -A3 -E ': (fatal )?error|CMake Error' $(TEST_LOG) | head -n 60 | grep . || tail -n 30 $(TEST_LOG); \
			echo "== make test: make $$target failed (all its lines: $(TEST_LOG))"; exit 1; \
		fi; \
	done
	@python3 scripts/run-tests.py --log $(TEST_LOG) --jobs $(JOBS) $(if $(VERBOSE),--verbose) $(TEST_DIRS)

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
	name="kova[v$$version]($$(cat $(EXTERNALS_BUILD)/kova_dek_arch.txt)).dek" && \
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

# Other processors: the library cross-built with Debian's cross compilers and
# its tests run in that processor's Debian Pd under qemu, from a sysroot of
# Debian's packages (scripts/install-cross.sh), in build-<arch>/. make test
# runs them beside the native tests; make test-native runs the native tests
# alone, make test-arm64 and make test-armhf one architecture's alone.
CROSS_ARCHS     = arm64 armhf
TOOLCHAIN_arm64 = $(CURDIR)/cmake/toolchain-aarch64.cmake
TOOLCHAIN_armhf = $(CURDIR)/cmake/toolchain-armhf.cmake
SYSROOTS       ?= build-sysroots
TEST_ARCHS     ?= $(CROSS_ARCHS)
ifneq ($(filter-out $(CROSS_ARCHS),$(ARCH)),)
$(error ARCH=$(ARCH): one of $(CROSS_ARCHS), or none for this machine)
endif

.PHONY: test-native $(addprefix test-,$(CROSS_ARCHS)) $(addprefix build-,$(CROSS_ARCHS)) clean-cross

$(addprefix build-,$(CROSS_ARCHS)): build-%: deps
	@./scripts/install-cross.sh $* $(SYSROOTS)/$*
	@cmake -S . -B build-$* -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=$(TOOLCHAIN_$*) \
		-DKOVA_SYSROOT=$(abspath $(SYSROOTS)/$*) >/dev/null
	@cmake --build build-$* -j $(JOBS)

test-native:
	@$(MAKE) test TEST_ARCHS=

$(addprefix test-,$(CROSS_ARCHS)): test-%:
	@$(MAKE) test NATIVE_TESTS= TEST_ARCHS=$*

# The cross builds; the sysroots stay, as installed packages do.
clean: clean-cross
clean-cross:
	rm -rf $(foreach a,$(CROSS_ARCHS),build-$(a) build-externals-$(a))
