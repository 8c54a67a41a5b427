# Top-level driver. Every target installs what is missing first.
BUILD    ?= build
TYPE     ?= RelWithDebInfo
JOBS     ?= $(shell nproc)
GENERATOR = $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
SANITIZE ?=
SCALAR   ?= OFF
# Sanitized builds run their generators and tests with the suppressions of
# cmake/ (leaks and races inside outside libraries only).
ifneq ($(SANITIZE),)
# Whole stacks at every allocation: outside libraries built without frame
# pointers otherwise cut a leak's stack short of the library it came from.
export ASAN_OPTIONS ?= fast_unwind_on_malloc=0:detect_stack_use_after_return=1
export LSAN_OPTIONS ?= suppressions=$(CURDIR)/cmake/lsan.supp:print_suppressions=0
export TSAN_OPTIONS ?= suppressions=$(CURDIR)/cmake/tsan.supp:halt_on_error=1:second_deadlock_stack=1
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1
endif
PREFIX   ?= /usr/local

.PHONY: all bootstrap configure build run test bench fuzz clean assets-sheet ui-sample install deb

all: build

bootstrap:
	@bash scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=$(TYPE) \
	  -DLUMENTA_SANITIZE="$(SANITIZE)" -DLUMENTA_SCALAR=$(SCALAR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/lumenta

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# DESTDIR stages the installation below another root (packaging).
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

deb: build
	@cd $(BUILD) && cpack -G DEB --config CPackConfig.cmake
	@ls $(BUILD)/lumenta_*.deb

bench: build
	@bash bench/run_all.sh $(BUILD)

FUZZ_BUILD ?= build-fuzz
FUZZ_ARTIFACTS ?= $(FUZZ_BUILD)/fuzz-artifacts
fuzz: bootstrap
	@cmake -S . -B $(FUZZ_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLUMENTA_FUZZ=ON \
	  -DLUMENTA_TESTS=OFF -DLUMENTA_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@bash fuzz/run_all.sh $(FUZZ_BUILD) $${FUZZ_SECONDS:-60} $(FUZZ_ARTIFACTS)

assets-sheet: build
	@$(BUILD)/bin/lumenta-assets --sheet $(BUILD)/share/lumenta $(BUILD)/assets-sheet.png
	@echo "contact sheet: $(BUILD)/assets-sheet.png"

ui-sample: build
	@$(BUILD)/bin/lumenta-ui-sample $(BUILD)/ui-sample.png

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
