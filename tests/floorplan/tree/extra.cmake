# A test case may add folders here.
