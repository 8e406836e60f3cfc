# Vez 3 Editor: `make run` builds and starts the editor, `make test` builds and runs every suite.
# Both install the Debian packages they need first.

PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libfontconfig-dev librtmidi-dev libasound2-dev \
            libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation2 \
            jackd2 libjack-jackd2-dev clang libclang-rt-14-dev xvfb xauth \
            libxcb1-dev libxcb-damage0-dev libx11-dev libxtst-dev openbox metacity xfwm4 dbus-daemon bubblewrap \
            desktop-file-utils shared-mime-info
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc)

.PHONY: deps build run test fuzz bench clean
FUZZ_SECONDS ?= 10

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEZ3_TESTS=OFF >/dev/null
	cmake --build build --target vez3-editor -j $(JOBS)

run: build
	./build/vez3-editor

test: deps
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEZ3_SANITIZE=ON -DVEZ3_TESTS=ON >/dev/null
	cmake --build build-test -j $(JOBS)
	$(MAKE) --no-print-directory fuzz
	cd build-test && ctest --output-on-failure -j $(JOBS)

# Every reader of outside input has a libFuzzer target in fuzz/; each runs
# briefly, JOBS of them side by side, each with a log of its own. A target that
# fails shows the end of its log, and the run fails once all have ended.
fuzz: deps
	@if ls fuzz/*_fuzz.cpp >/dev/null 2>&1; then \
	  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEZ3_FUZZ=ON >/dev/null && \
	  cmake --build build-fuzz -j $(JOBS) || exit 1; \
	  rm -f build-fuzz/*.failed; \
	  for f in fuzz/*_fuzz.cpp; do basename $$f .cpp; done | xargs -P $(JOBS) -I{} sh -c ' \
	    n={}; mkdir -p build-fuzz/corpus/$$n; seeds=; [ -d fuzz/corpus/$$n ] && seeds=fuzz/corpus/$$n; \
	    echo "fuzzing $$n for $(FUZZ_SECONDS) s"; \
	    ./build-fuzz/$$n -max_total_time=$(FUZZ_SECONDS) -max_len=8192 build-fuzz/corpus/$$n $$seeds \
	      > build-fuzz/$$n.log 2>&1 || touch build-fuzz/$$n.failed'; \
	  failed=$$(ls build-fuzz/*.failed 2>/dev/null); \
	  for f in $$failed; do n=$$(basename $$f .failed); echo "== $$n failed:"; tail -40 build-fuzz/$$n.log; done; \
	  [ -z "$$failed" ]; \
	fi

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEZ3_TESTS=OFF -DVEZ3_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/*_bench; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; done

clean:
	rm -rf build build-test build-bench build-fuzz
