/* The floor models: the least work a turn and a new grid could do on this machine, in C, so
   that the benchmarks can quote the library's figures as ratios to them. */
#ifndef DROVA_BENCH_FLOOR_H
#define DROVA_BENCH_FLOOR_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What a turn reads of a bot. */
typedef struct {
    int32_t life;
    int32_t cell;
    int32_t attack;
    int32_t dodge;
    int32_t damage;
    int32_t credit;
} FloorBot;

/* A log entry of four integers: action code, the other actor, a date reference, a count. */
typedef struct {
    uint32_t code;
    uint32_t other;
    uint32_t date;
    uint32_t count;
} FloorEntry;

/* Bots in cells, each cell's bots listed together, and a ring of log entries per bot. */
typedef struct {
    FloorBot* bots;
    size_t botCount;
    uint32_t* cellFirst; /* cells + 1 offsets into cellBots */
    uint32_t* cellBots;
    size_t cellCount;
    FloorEntry* logs; /* FLOOR_LOG_RING entries per bot */
    uint32_t* logNext;
    uint64_t random;
    uint32_t date;
} FloorTurnWorld;

enum { FLOOR_LOG_RING = 32 };

/* n bots spread at random over cells cells; NULL when memory runs out. */
FloorTurnWorld* FloorTurnWorldMake(size_t bots, size_t cells, uint64_t seed);
void FloorTurnWorldFree(FloorTurnWorld* world);
/* One turn: every living bot reads its cell's list, picks the first other living bot there,
   rolls attack, dodge and damage and appends three entries to the logs. Returns the hits. */
size_t FloorTurn(FloorTurnWorld* world);

/* A new grid of cells bytes, one weighted draw of a type among types per cell. */
void FloorGrid(uint8_t* cells, size_t count, const double* cumulative, int types, uint64_t seed);

#ifdef __cplusplus
}
#endif

#endif
