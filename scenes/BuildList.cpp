// The build list is filled in as the scenes arrive.
