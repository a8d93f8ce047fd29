reef_folder(engine/extra DEPS game/fish)
