# Entry points: `make demo`, `make test`, `make bench`. Each installs what is
# missing, configures and builds first.

BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
JOBS       ?= $(shell nproc)
MAKEFLAGS  += --no-print-directory
PD_BATCH   = pd -nogui -batch -nrt -noprefs -nosound -nomidi -stderr

.PHONY: all deps build build-asan demo test bench bench-peers clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Release -DKOVA_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

demo: build
	@echo "== examples/demo.pd: a plucked string of masses, positions every 10 steps"
	@timeout 60 $(PD_BATCH) -path $(BUILD)/externals -open examples/demo.pd 2>&1 | grep -v '^verbose'

test: build build-asan
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DKOVA_BENCH=ON -DKOVA_TESTS=OFF >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target kova_bench_run

# kova~ against the same models on Faust's mi.lib (not part of `make test`);
# the peers are built once into build-peers/.
bench-peers: build
	@command -v faust2puredata >/dev/null 2>&1 || { if [ "$$(id -u)" -eq 0 ]; then s=""; else s="sudo"; fi; \
	  DEBIAN_FRONTEND=noninteractive $$s apt-get install -y -qq --no-install-recommends faust; }
	@python3 bench/peers/run.py --externals $(BUILD)/externals --work build-peers

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD)
