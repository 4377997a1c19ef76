// The two-sided battle.
