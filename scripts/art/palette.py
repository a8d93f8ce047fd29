"""The game's palette (docs/ART.md lists the same values)."""

INK = '#1B2A4A'        # outline of fish, props and UI
INK_SOFT = '#2C4468'   # inner detail lines
WHITE = '#FFFFFF'
FOAM = '#E8FBFF'

# sea
SEA_0 = '#061A33'      # deepest
SEA_1 = '#0B3D6B'
SEA_2 = '#0E5A8A'
SEA_3 = '#1C7FB0'
SEA_4 = '#38A8D0'
SEA_5 = '#8FE3F0'      # sunlit surface

SAND_L = '#F3DCA5'
SAND = '#E8C98A'
SAND_D = '#C9A266'

# accents
CORAL = '#FF6F61'
CORAL_L = '#FF9A76'
PINK = '#FF7EB6'
MAGENTA = '#D9488F'
RED = '#E63946'
ORANGE = '#FF8C42'
YELLOW = '#FFE066'
LIME = '#C6F04D'
GREEN = '#2E9E5B'
KELP = '#3F8F3A'
TEAL = '#2EC4B6'
BLUE = '#2F6BDB'
ROYAL = '#1F4E9E'
PURPLE = '#8E5CD9'
LILAC = '#C39BFF'
GREY = '#6C849B'
STEEL = '#9FB3C8'

# gold (coins, rewards, highest cannon)
GOLD_L = '#FFF2A8'
GOLD = '#FFD23F'
GOLD_M = '#F5A623'
GOLD_D = '#B8741A'

# UI
UI_PANEL = '#16467A'
UI_PANEL_L = '#2A6FB0'
UI_EDGE = '#0B2748'
UI_GREEN = '#3CCB6C'
UI_RED = '#E8554E'
