# A thin front to the presets in CMakePresets.json.

SOURCES = $(shell find src tools tests $(wildcard bench) -name '*.cpp' -o -name '*.h')
JOBS = $(shell nproc)
HOURS = 100

.PHONY: all run test sanitized test-sanitized soak bench contact-sheets format format-check tidy packages clean

all: packages
	cmake --preset release
	cmake --build --preset release

run: packages
	cmake --preset release
	cmake --build --preset release --target flockbash game-assets
	build/flockbash

test: all
	@tools/setup/install-packages test
	ctest --preset release -j$(JOBS)

sanitized: all
	cmake --preset sanitize
	cmake --build --preset sanitize

test-sanitized: sanitized
	@tools/setup/install-packages test
	ctest --preset sanitize -j$(JOBS)

soak: sanitized
	build/sanitize/flockbash-soak --hours $(HOURS)

# The start and memory cases run the game in fresh processes of their own.
bench: all
	build/flockbash-bench

contact-sheets: packages
	cmake --preset release
	cmake --build --preset release --target contact-sheets

format:
	@tools/setup/install-packages check
	@clang-format -i $(SOURCES)

format-check:
	@tools/setup/install-packages check
	@clang-format --dry-run --Werror $(SOURCES)

tidy: packages
	@tools/setup/install-packages check
	cmake --preset release
	find src tools -name '*.cpp' | xargs -P$(JOBS) -n4 clang-tidy -p build --quiet

# What building and playing need; the tests and the checks install the rest when they run.
packages:
	@tools/setup/install-packages build

clean:
	rm -rf build
