/* The floor models of a turn and of a new grid. */
#include "floor.h"

#include <stdlib.h>

/* Keeps bots in flat arrays grouped by cell, plays turns of simple fights over them, and
   separately fills a byte grid by weighted draws. Randomness comes from this xorshift step, which
   would return zero forever from a zero state, so both users start from seed | 1. A world is made
   once, played for any number of turns and then freed. Bots never change cell, so the cell index
   stays valid, while lives, logs, date and random state carry over from turn to turn. */
static uint64_t NextRandom(uint64_t* state) {
    uint64_t x = *state;
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    *state = x;
    return x;
}

/* A die of sides sides, count times. */
static int32_t Roll(uint64_t* state, int32_t count, int32_t sides) {
    int32_t sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        sum += (int32_t)(NextRandom(state) % (uint64_t)sides) + 1;
    }
    return sum;
}

FloorTurnWorld* FloorTurnWorldMake(size_t bots, size_t cells, uint64_t seed) {
    FloorTurnWorld* world = calloc(1, sizeof *world);
    if (world == NULL) {
        return NULL;
    }
    world->botCount = bots;
    world->cellCount = cells;
    world->random = seed | 1;
    world->bots = calloc(bots, sizeof *world->bots);
    world->cellFirst = calloc(cells + 1, sizeof *world->cellFirst);
    world->cellBots = calloc(bots, sizeof *world->cellBots);
    world->logs = calloc(bots * FLOOR_LOG_RING, sizeof *world->logs);
    world->logNext = calloc(bots, sizeof *world->logNext);
    /* The world was zeroed by calloc, so arrays that failed are NULL and the free function can
       take a half-built world. */
    if (!world->bots || !world->cellFirst || !world->cellBots || !world->logs || !world->logNext) {
        FloorTurnWorldFree(world);
        return NULL;
    }
    for (size_t i = 0; i < bots; ++i) {
        FloorBot* bot = &world->bots[i];
        bot->life = 1000;
        bot->cell = (int32_t)(NextRandom(&world->random) % cells);
        bot->attack = 1;
        bot->dodge = 1;
        bot->damage = 1;
        bot->credit = 6;
        /* Counts go one slot up so that the sums below turn them into start offsets. Bots in cells
           1, 0, 1 of two cells give 0, 1, 2 and then 0, 1, 3: cell 0 owns slot 0, cell 1 slots 1
           and 2. */
        world->cellFirst[bot->cell + 1]++;
    }
    for (size_t c = 0; c < cells; ++c) {
        world->cellFirst[c + 1] += world->cellFirst[c];
    }
    uint32_t* fill = calloc(cells, sizeof *fill);
    if (fill == NULL) {
        FloorTurnWorldFree(world);
        return NULL;
    }
    for (size_t i = 0; i < bots; ++i) {
        const int32_t cell = world->bots[i].cell;
        /* fill counts the bots already placed in each cell, so a cell lists its bots in ascending
           index. */
        world->cellBots[world->cellFirst[cell] + fill[cell]++] = (uint32_t)i;
    }
    free(fill);
    return world;
}

void FloorTurnWorldFree(FloorTurnWorld* world) {
    if (world != NULL) {
        free(world->bots);
        free(world->cellFirst);
        free(world->cellBots);
        free(world->logs);
        free(world->logNext);
        free(world);
    }
}

static void Append(FloorTurnWorld* world, size_t bot, uint32_t code, uint32_t other,
                   uint32_t count) {
    /* logNext only counts up and the remainder picks the slot, so a bot's 33rd entry overwrites
       its first. */
    FloorEntry* entry = &world->logs[bot * FLOOR_LOG_RING + world->logNext[bot] % FLOOR_LOG_RING];
    world->logNext[bot]++;
    entry->code = code;
    entry->other = other;
    entry->date = world->date;
    entry->count = count;
}

size_t FloorTurn(FloorTurnWorld* world) {
    size_t hits = 0;
    world->date++;
    for (size_t i = 0; i < world->botCount; ++i) {
        const FloorBot* bot = &world->bots[i];
        /* Lives change during the turn, so a bot killed by an earlier one no longer strikes. */
        if (bot->life < 1) {
            continue;
        }
        const uint32_t first = world->cellFirst[bot->cell];
        const uint32_t last = world->cellFirst[bot->cell + 1];
        for (uint32_t k = first; k < last; ++k) {
            const uint32_t other = world->cellBots[k];
            FloorBot* target = &world->bots[other];
            if (other == i || target->life < 1) {
                continue;
            }
            const int32_t attack = Roll(&world->random, bot->attack, 6);
            const int32_t dodge = Roll(&world->random, target->dodge, 6);
            /* A tie goes to the dodger, and a miss draws no damage roll, so the number of random
               draws varies. */
            const int32_t damage = dodge >= attack ? 0 : Roll(&world->random, bot->damage, 2);
            target->life -= damage;
            hits += damage > 0;
            Append(world, i, 1, other, (uint32_t)damage);
            Append(world, other, 2, (uint32_t)i, (uint32_t)dodge);
            Append(world, i, 3, other, (uint32_t)attack);
            break;
        }
    }
    return hits;
}

void FloorGrid(uint8_t* cells, size_t count, const double* cumulative, int types, uint64_t seed) {
    uint64_t state = seed | 1;
    for (size_t i = 0; i < count; ++i) {
        /* Keeps the top 53 bits, which a double holds exactly, and scales them to at least 0 and
           below 1. */
        const double u = (double)(NextRandom(&state) >> 11) * (1.0 / 9007199254740992.0);
        int type = 0;
        for (int t = 0; t + 1 < types; ++t) {
            /* Counts the thresholds that u has reached, so cumulative must ascend. With 0.5, 0.8,
               1.0 and u = 0.6 the type is 1. The last threshold is never read. */
            type += u >= cumulative[t]; /* no branch to mispredict */
        }
        cells[i] = (uint8_t)type;
    }
}
