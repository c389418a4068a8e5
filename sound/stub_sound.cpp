// Placeholder until the sound player lands.
#include "sound/sound_player.h"

void CSoundPlayer::Play(unsigned) {}
