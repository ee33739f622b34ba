# A small folder with one fault of each kind: textures includes the batch above it, a listed
# include that is gone, and a unit out of the order.
set(ZV_RENDER_ORDER colours textures vertex_batch)
set(ZV_RENDER_AGAINST_ORDER colours>vertex_batch)
