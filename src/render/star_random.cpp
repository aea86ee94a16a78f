/*
 * Holds the shared generator, whose state carries over between draws until reseeded.
 */
#include "render/star_random.h"

StarRandom starRandom;
