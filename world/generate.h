// Helpers of world generation that tests and tools look at directly.
#pragma once

// The cave map's blob limit at blob row r (0..10) and column distance dx from the centre:
// Trunc(120 - 10 |dx| - 3 SquareOf(r - 5)) with extended-precision intermediates, so rows 2
// and 8 give 92 - 10 |dx| (plain doubles would give 93 - 10 |dx|). A cell of the blob is open
// when its draw u gives u * 100 below the limit.
int CaveBlobLimit(int r, int dx);
