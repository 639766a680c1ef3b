-- Turns the reference's Markdown files, read as one document, into the HTML reference. Each
-- file starts with the heading NAME and the line "name - what it does"; that becomes the
-- entry's own heading, the other headings move below it, a routine's name in bold links to
-- its entry, and under each example come the picture it drew and what it printed. A script
-- example gets a link that opens it in the playground, made by the scripts named in the
-- metadata (scripts: files put into the page in that order).
local stringify = pandoc.utils.stringify

local names = {}      -- every entry's name
local printed_dir = ''
local scripts = ''

local function collect(doc)
    printed_dir = stringify(doc.meta.printed or '')
    for file in stringify(doc.meta.scripts or ''):gmatch('%S+') do
        local f = assert(io.open(file, 'r'))
        scripts = scripts .. f:read('a')
        f:close()
    end
    for i, block in ipairs(doc.blocks) do
        if block.t == 'Header' and stringify(block) == 'NAME' then
            local name = stringify(doc.blocks[i + 1]):match('^(%S+)')
            names[name] = true
        end
    end
end

local function read_printed(name)
    local file = io.open(printed_dir .. '/' .. name .. '.txt', 'r')
    if not file then
        return ''
    end
    local text = file:read('a')
    file:close()
    return text
end

-- The picture an example drew, 320 x 200 shown at 4:3, and anything it printed.
local function example_result(name)
    local blocks = pandoc.List({
        pandoc.RawBlock('html', '<p class="picture"><img src="reference/' .. name ..
            '.png" width="640" height="480" alt="the picture this example draws"></p>')
    })
    local text = read_printed(name)
    if text ~= '' then
        blocks:insert(pandoc.Para({ pandoc.Str('It'), pandoc.Space(), pandoc.Str('prints:') }))
        blocks:insert(pandoc.CodeBlock(text:gsub('\n$', ''), { class = 'printed' }))
    end
    return blocks
end

local function link_names(el)
    local text = stringify(el)
    if names[text] then
        return pandoc.Link(el, '#' .. text)
    end
end

local function link_not_bugs(el)
    if el.target:match('NOT%-BUGS%.md$') then
        el.target = 'not-bugs.html'
        return el
    end
end

local function restructure(doc)
    local out = pandoc.List()
    local index = pandoc.List()   -- the entries of each header file, in order
    local name = nil
    local pending = nil           -- the entry's index line until its #include is seen
    local in_example = false
    local skip = false
    local function close_example()
        if in_example then
            out:extend(example_result(name))
        end
        in_example = false
    end
    for _, block in ipairs(doc.blocks) do
        if skip then
            skip = false
            local entry, summary = stringify(block):match('^(%S+) %- (.*)$')
            name = entry
            out:insert(pandoc.Header(2, { pandoc.Code(name), pandoc.Str(' — ' .. summary) },
                pandoc.Attr(name)))
            pending = { pandoc.Plain({ pandoc.Link(pandoc.Code(name), '#' .. name),
                pandoc.Str(': ' .. summary) }) }
        elseif block.t == 'Header' and block.level == 1 then
            close_example()
            local title = stringify(block)
            if title == 'NAME' then
                skip = true
            else
                in_example = title == 'EXAMPLE'
                block.level = 3
                block.identifier = name .. '-' .. title:lower():gsub('%s+', '-')
                out:insert(block)
            end
        elseif in_example and block.t == 'CodeBlock' and block.classes:includes('zfdk-draw') then
            block.identifier = name .. '-script'
            out:insert(block)
            out:insert(pandoc.RawBlock('html', '<p class="try"><a class="playground" ' ..
                'href="playground.html" data-script="' .. name .. '-script">' ..
                'Open in the playground</a></p>'))
        else
            local header = block.t == 'CodeBlock' and block.text:match('#include <zfdk/([%w_]+%.h)>')
            if header and pending then
                if #index == 0 or index[#index].header ~= header then
                    index:insert({ header = header, items = pandoc.List() })
                end
                index[#index].items:insert(pending)
                pending = nil
            end
            out:insert(block)
        end
    end
    close_example()
    if scripts ~= '' then
        out:insert(pandoc.RawBlock('html', '<script>\n' .. scripts .. '</script>'))
    end
    doc.blocks = out
    local index_blocks = pandoc.List()
    for _, group in ipairs(index) do
        index_blocks:insert(pandoc.Para({ pandoc.Code('<zfdk/' .. group.header .. '>') }))
        index_blocks:insert(pandoc.BulletList(group.items))
    end
    doc.meta.index = pandoc.MetaBlocks(index_blocks)
    return doc
end

return {
    { Pandoc = collect },
    { Strong = link_names, Link = link_not_bugs },
    { Pandoc = restructure },
}
