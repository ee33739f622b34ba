# The units of runner/render (a header with the sources of its name), from the bottom up: a unit's
# files include headers of units below it and of itself, never of one above, so no two units use
# each other, however far round. cmake/check_render_order.cmake holds the folder to this order.
set(ZV_RENDER_ORDER
    # Pixels and files: colours, image decoders and encoders, error texts.
    colours gl_errors shader_errors image_formats image_decode gif_decode image_kinds jpeg_decode png_page_decode
    png_decode qoif_decode bmp_encode png_encode
    # The GL pipeline: the context's capabilities and scene, render states and what they leave for
    # the shaders, the batch's records, the texture records, render targets, textures, shader
    # programs, vertex formats, the built-in shaders, the vertex batch and frozen buffers, the frame
    # statistics and timing blocks, the state path's bottom.
    graphics_context render_state_manager pipeline_state vertex_records texture_records render_targets
    textures rom_disk_texture shader_programs vertex_format shifted_rows_form builtin_shaders vertex_batch
    vertex_buffers
    perf_statistics gl_states
    # The device's record, transforms, the performance display, the display, shader and chunk
    # loading, the device's state.
    device_record transform_3d graphics_perf graphics_display shader_resources render_chunks
    device_state
    # The surfaces' and the pages' records, texture pages and their loading, cameras and views, the
    # GUI's space, surfaces, starting and ending the device, presenting the application surface.
    surface_records texture_page_records texture_load_manager camera_manager window_views gui_transform
    texture_pages texture_chunks texture_groups surface_table device_start display_options gif_writer
    gui_view)

# Includes that run against the order, as "user>used": none is left, and the check refuses any new one.
set(ZV_RENDER_AGAINST_ORDER)
