// The shared test fixture arrives with the object model.
