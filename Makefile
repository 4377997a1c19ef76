# A thin front to the presets in CMakePresets.json.

SOURCES = $(shell find src tools tests $(wildcard bench) -name '*.cpp' -o -name '*.h')
JOBS = $(shell nproc)
HOURS = 100

.PHONY: all run test sanitized test-sanitized soak bench contact-sheets format format-check tidy packages clean

# The sections of tools/setup/packages.txt that each target needs. Those of every target asked for are
# installed at once, before anything is built, so that nothing stops half way for a missing tool.
sections_all = build
sections_run = build
sections_test = build test
sections_sanitized = build
sections_test-sanitized = build test
sections_soak = build
sections_bench = build
sections_contact-sheets = build
sections_format = check
sections_format-check = check
sections_tidy = build check
sections_packages = build
SECTIONS = $(sort $(foreach goal,$(or $(MAKECMDGOALS),all),$(sections_$(goal))))

all: packages
	cmake --preset release
	cmake --build --preset release

run: packages
	cmake --preset release
	cmake --build --preset release --target flockbash game-assets
	build/flockbash

test: all
	ctest --preset release -j$(JOBS)

sanitized: all
	cmake --preset sanitize
	cmake --build --preset sanitize

test-sanitized: sanitized
	ctest --preset sanitize -j$(JOBS)

soak: sanitized
	build/sanitize/flockbash-soak --hours $(HOURS)

# The start and memory cases run the game in fresh processes of their own.
bench: all
	build/flockbash-bench

contact-sheets: packages
	cmake --preset release
	cmake --build --preset release --target contact-sheets

format: packages
	@clang-format -i $(SOURCES)

format-check: packages
	@clang-format --dry-run --Werror $(SOURCES)

tidy: packages
	cmake --preset release
	find src tools -name '*.cpp' | xargs -P$(JOBS) -n4 clang-tidy -p build --quiet

# What the targets asked for need; on its own, what building and playing need.
packages:
	@tools/setup/install-packages $(or $(SECTIONS),build)

clean:
	rm -rf build
