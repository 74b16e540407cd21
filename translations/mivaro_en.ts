<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="zh_CN">
<context>
    <name>AdvancedSettings</name>
    <message>
        <source>主变量名非法！</source>
        <translation>The main variable name is not valid.</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>非法的旋转角度设置。</source>
        <translation>These rotation angles are not valid.</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>AdvancedSettingsWindow</name>
    <message>
        <source>高级设置</source>
        <translation>Advanced Settings</translation>
    </message>
    <message>
        <source>坐标轴高级变换</source>
        <translation>Axis transformation</translation>
    </message>
    <message>
        <source>无变换</source>
        <translation>None</translation>
    </message>
    <message>
        <source>旋转</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>扭曲</source>
        <translation>Skew</translation>
    </message>
    <message>
        <source>x 轴变换角度</source>
        <translation>x-axis angle</translation>
    </message>
    <message>
        <source>y 轴变换角度</source>
        <translation>y-axis angle</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Degrees</translation>
    </message>
    <message>
        <source>弧度</source>
        <translation>Radians</translation>
    </message>
    <message>
        <source>外观调控</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>单位&quot;1&quot;大小</source>
        <translation>Size of the unit “1”</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>绘图板白边(单位:px)</source>
        <translation>Canvas margins (px)</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>绘制 x 轴</source>
        <translation>Draw x-axis</translation>
    </message>
    <message>
        <source>绘制 y 轴</source>
        <translation>Draw y-axis</translation>
    </message>
    <message>
        <source>刻度跨度：</source>
        <translation>Tick spacing:</translation>
    </message>
    <message>
        <source>标度跨度：</source>
        <translation>Label spacing:</translation>
    </message>
    <message>
        <source>绘制箭头</source>
        <translation>Draw arrows</translation>
    </message>
    <message>
        <source>原点位置：</source>
        <translation>Origin:</translation>
    </message>
    <message>
        <source>坐标轴粗细(单位:px)：</source>
        <translation>Axis width (px):</translation>
    </message>
    <message>
        <source>自变量或参数： x 和</source>
        <translation>Variable or parameter: x and</translation>
    </message>
    <message>
        <source>注：刻度跨度和标度跨度为零时分别表示不绘制刻度和标度。刻度跨度单位为数学坐标，标度跨度单位为刻度数。</source>
        <translation>Note: a tick spacing of zero draws no ticks, a label spacing of zero no labels. The tick spacing is in mathematical units, the label spacing in ticks.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>AnalysisController</name>
    <message>
        <source>分析</source>
        <translation>Analysis</translation>
    </message>
</context>
<context>
    <name>BrushPage</name>
    <message>
        <source>刷子类型</source>
        <translation>Brush type</translation>
    </message>
    <message>
        <source>自定义类型...</source>
        <translation>Custom type…</translation>
    </message>
    <message>
        <source>单选框</source>
        <translation>Option</translation>
    </message>
</context>
<context>
    <name>CanvasDescription</name>
    <message>
        <source>条目数：%1。两轴平行，没有坐标范围。</source>
        <translation>Entries: %1. The axes are parallel, so there are no coordinate ranges.</translation>
    </message>
    <message>
        <source>条目数：%1。x 从 %2 到 %3，y 从 %4 到 %5。</source>
        <translation>Entries: %1. x from %2 to %3, y from %4 to %5.</translation>
    </message>
</context>
<context>
    <name>ColourPickPage</name>
    <message>
        <source>应用于：</source>
        <translation>Apply to:</translation>
    </message>
    <message>
        <source>前景颜色</source>
        <translation>Foreground colour</translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>坐标轴颜色</source>
        <translation>Axis colour</translation>
    </message>
    <message>
        <source>原始颜色：</source>
        <translation>Original colour:</translation>
    </message>
    <message>
        <source>当前颜色：</source>
        <translation>Current colour:</translation>
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>MivaroIV - 未命名</source>
        <translation>MivaroIV - Untitled</translation>
    </message>
    <message>
        <source>文件打开失败！</source>
        <translation>The file could not be opened.</translation>
    </message>
    <message>
        <source>文件格式错误，无法打开。</source>
        <translation>The file is not in a format the program can read, so it cannot be opened.</translation>
    </message>
    <message>
        <source>是要打开模板，对模板进行操作么？</source>
        <translation>This is a template. Do you want to open the template itself and work on it?</translation>
    </message>
    <message>
        <source>询问</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>文件保存失败！</source>
        <translation>The file could not be saved.</translation>
    </message>
</context>
<context>
    <name>DrawEntry</name>
    <message>
        <source>1-函数</source>
        <translation>1-Function</translation>
    </message>
    <message>
        <source>2-几何图形</source>
        <translation>2-Figure</translation>
    </message>
    <message>
        <source>3-参数方程</source>
        <translation>3-Parametric</translation>
    </message>
    <message>
        <source>4-文字</source>
        <translation>4-Text</translation>
    </message>
    <message>
        <source>1-普通式</source>
        <translation>1-Normal</translation>
    </message>
    <message>
        <source>2-Tavel式</source>
        <translation>2-Tavel</translation>
    </message>
</context>
<context>
    <name>DrawingRecordWindow</name>
    <message>
        <source>颜色…</source>
        <translation>Colour…</translation>
    </message>
    <message>
        <source>跟随前景色</source>
        <translation>Follow the Foreground Colour</translation>
    </message>
    <message>
        <source>线宽…</source>
        <translation>Line Width…</translation>
    </message>
    <message>
        <source>线宽</source>
        <translation>Line Width</translation>
    </message>
    <message>
        <source>线宽（像素，0 为跟随笔宽）：</source>
        <translation>Line width (pixels; 0 follows the pen size):</translation>
    </message>
</context>
<context>
    <name>EntryDiagnosis</name>
    <message>
        <source>颜色“%1”只认“#”加六位大写十六进制数字，读作 %2。</source>
        <translation>The colour “%1” is read as %2: only “#” followed by six upper-case hexadecimal digits is understood.</translation>
    </message>
    <message>
        <source>图形命令缺少“(”，不绘制。</source>
        <translation>The figure command has no “(”, so it is not drawn.</translation>
    </message>
    <message>
        <source>未知的图形命令“%1”，不绘制。</source>
        <translation>Unknown figure command “%1”, so it is not drawn.</translation>
    </message>
    <message>
        <source>笔迹少于两个点，不绘制。</source>
        <translation>The stroke has fewer than two points, so it is not drawn.</translation>
    </message>
    <message>
        <source>颜色或线宽无法读取，按前景色和笔宽绘制。颜色写作“#”加六位十六进制数字，线宽为 1 到 100 的整数。</source>
        <translation>The colour or line width cannot be read, so the foreground colour and the pen size are used. Write a colour as “#” followed by six hexadecimal digits, and a line width as a whole number from 1 to 100.</translation>
    </message>
    <message>
        <source>找不到图片文件“%1”，不绘制。</source>
        <translation>The picture file “%1” cannot be found, so it is not drawn.</translation>
    </message>
    <message>
        <source>图片文件“%1”无法读取，不绘制。</source>
        <translation>The picture file “%1” cannot be read, so it is not drawn.</translation>
    </message>
    <message>
        <source>坐标“%1”读作 %2。</source>
        <translation>The coordinate “%1” is read as %2.</translation>
    </message>
    <message>
        <source>文字中不能有“,”：逗号后的部分被当作字体等设置。</source>
        <translation>A text cannot contain “,”: whatever follows the comma is taken as the font and the other settings.</translation>
    </message>
    <message>
        <source>Tavel式表达式不足4个字符，不绘制。</source>
        <translation>The Tavel-form expression is shorter than 4 characters, so it is not drawn.</translation>
    </message>
    <message>
        <source>本条目没有“Tavel式”变量，不绘制。可在“绘图方式”中重新选择“2-Tavel式”。</source>
        <translation>This entry has no Tavel variables, so it is not drawn. Choose “2-Tavel” again under “Form”.</translation>
    </message>
    <message>
        <source>表达式为空，不绘制。</source>
        <translation>The expression is empty, so it is not drawn.</translation>
    </message>
    <message>
        <source>“=”后没有表达式，不绘制。</source>
        <translation>There is no expression after “=”, so it is not drawn.</translation>
    </message>
    <message>
        <source>定义域“%1”无法读取，按整个可见范围绘制。</source>
        <translation>The domain “%1” cannot be read, so the curve is drawn over the whole visible range.</translation>
    </message>
    <message>
        <source>范围“%1”无法读取，绘制时改为 (0,100)。</source>
        <translation>The range “%1” cannot be read, so (0,100) is used for drawing.</translation>
    </message>
    <message>
        <source>最后一段“%1”不完整，被忽略。</source>
        <translation>The last part, “%1”, is incomplete and is ignored.</translation>
    </message>
    <message>
        <source>区间“%1”读作 %2（端点应写成 [下限,上限]，“i”“a”表示无界）。</source>
        <translation>The interval “%1” is read as %2 (write the ends as [lower,upper]; “i” and “a” mean unbounded).</translation>
    </message>
    <message>
        <source>区间“%1”读作 %2（端点应写成 [下限,上限]）。</source>
        <translation>The interval “%1” is read as %2 (write the ends as [lower,upper]).</translation>
    </message>
    <message>
        <source>区间“%1”的下限大于上限，这一段不绘制。</source>
        <translation>The lower end of the interval “%1” is greater than its upper end, so this part is not drawn.</translation>
    </message>
    <message>
        <source>步长不大于 1e-7，绘制时改为 0.1。</source>
        <translation>The step is not greater than 1e-7, so 0.1 is used for drawing.</translation>
    </message>
    <message>
        <source>范围与步长给出约 %1 个点，超过一千万，绘制会很慢。</source>
        <translation>The range and step give about %1 points, more than ten million, so drawing will be slow.</translation>
    </message>
    <message>
        <source>样式无法读取，按前景色和笔宽绘制。颜色写作“#”加六位十六进制数字，线宽为 1 到 100 的整数。</source>
        <translation>The style cannot be read, so the foreground colour and the pen size are used. Write a colour as “#” followed by six hexadecimal digits, and a line width as a whole number from 1 to 100.</translation>
    </message>
    <message>
        <source>参数方程缺少分隔 x 与 y 表达式的“;”，不绘制。</source>
        <translation>The parametric equation has no “;” to separate the x and y expressions, so it is not drawn.</translation>
    </message>
    <message>
        <source>x：%1</source>
        <translation>x: %1</translation>
    </message>
    <message>
        <source>y：%1</source>
        <translation>y: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>x 在 %1 处运算无定义，曲线在那里画的是代替的值（多为 0），不是所写的函数。</source>
        <translation>An operation has no value at x = %1; there the curve shows a substitute value (mostly 0), not the function as written.</translation>
    </message>
    <message>
        <source>曲线没有一点落在画布上。</source>
        <translation>No point of the curve falls on the canvas.</translation>
    </message>
    <message>
        <source>……（共 %1 条）</source>
        <translation>… (%1 in all)</translation>
    </message>
</context>
<context>
    <name>ExportCommands</name>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>缩放倍数须在 %1 到 %2 之间。</source>
        <translation>The scale must be between %1 and %2.</translation>
    </message>
    <message>
        <source>图像每边不能超过 %1 像素。</source>
        <translation>Each side of the image can be at most %1 pixels.</translation>
    </message>
    <message>
        <source>无法生成图像：内存不足或格式无法写出。</source>
        <translation>The image could not be made: there is not enough memory, or the format cannot be written.</translation>
    </message>
    <message>
        <source>无法开始打印。</source>
        <translation>Printing could not start.</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>%1 × %2 像素</source>
        <translation>%1 × %2 pixels</translation>
    </message>
    <message>
        <source>缩放倍数须在 %1 到 %2 之间。</source>
        <translation>The scale must be between %1 and %2.</translation>
    </message>
    <message>
        <source>图像为 %1 × %2 像素，每边不能超过 %3 像素。请选较小的缩放倍数。</source>
        <translation>The image would be %1 × %2 pixels; each side can be at most %3 pixels. Choose a smaller scale.</translation>
    </message>
    <message>
        <source>SVG 矢量图 (*.svg)</source>
        <translation>SVG vector image (*.svg)</translation>
    </message>
    <message>
        <source>PDF 文档 (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>PNG 图片 (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
</context>
<context>
    <name>ExpressionReading</name>
    <message>
        <source>多余的“)”：它前面的全部内容被当作一组括号。</source>
        <translation>Extra “)”: everything before it is taken as one group in brackets.</translation>
    </message>
    <message>
        <source>“(”没有配对的“)”，到末尾为止都算在括号内。</source>
        <translation>“(” has no matching “)”, so everything up to the end is inside the brackets.</translation>
    </message>
    <message>
        <source>数字“%1”后面的“%2”被忽略（乘号不能省略）。</source>
        <translation>“%2” after the number “%1” is ignored (the multiplication sign cannot be left out).</translation>
    </message>
    <message>
        <source>数字“%1”超出范围，按 0 计算。</source>
        <translation>The number “%1” is out of range, so 0 is used.</translation>
    </message>
    <message>
        <source>“%1”含有空格，不是变量名，按 0 计算。</source>
        <translation>“%1” contains a space, so it is not a variable name and 0 is used.</translation>
    </message>
    <message>
        <source>未知的名称“%1”，按 0 计算。</source>
        <translation>Unknown name “%1”, so 0 is used.</translation>
    </message>
    <message>
        <source>“%1”含有空格，不是函数名，结果为 0。</source>
        <translation>“%1” contains a space, so it is not a function name and the result is 0.</translation>
    </message>
    <message>
        <source>未知的函数“%1”，结果为 0（乘号不能省略）。</source>
        <translation>Unknown function “%1”, so the result is 0 (the multiplication sign cannot be left out).</translation>
    </message>
    <message>
        <source>“%1”需要两个参数，缺少的参数按 0 计算。</source>
        <translation>“%1” needs two arguments; a missing argument counts as 0.</translation>
    </message>
    <message>
        <source>“%1”取 1 个参数，后面的括号被忽略。</source>
        <translation>“%1” takes one argument; the brackets after it are ignored.</translation>
    </message>
    <message>
        <source>“%1”取 %2 个参数，后面的括号被忽略。</source>
        <translation>“%1” takes %2 arguments; the brackets after it are ignored.</translation>
    </message>
    <message>
        <source>括号后面的“%1”被忽略（乘号不能省略）。</source>
        <translation>“%1” after the brackets is ignored (the multiplication sign cannot be left out).</translation>
    </message>
    <message>
        <source>“%1”读作 %2，函数作用于乘方；要取函数值的乘方请加括号。</source>
        <translation>“%1” is read as %2: the function applies to the power. To raise the function’s value to a power, add brackets.</translation>
    </message>
    <message>
        <source>相邻的括号之间没有运算符，只有第一组起作用。</source>
        <translation>There is no operator between the adjacent brackets, so only the first group counts.</translation>
    </message>
    <message>
        <source>括号内为空，按 0 计算。</source>
        <translation>The brackets are empty, so 0 is used.</translation>
    </message>
    <message>
        <source>“%1”前面缺少运算数，按 0 计算。</source>
        <translation>“%1” has no operand before it, so 0 is used.</translation>
    </message>
    <message>
        <source>“%1”后面缺少运算数，按 0 计算。</source>
        <translation>“%1” has no operand after it, so 0 is used.</translation>
    </message>
</context>
<context>
    <name>FigureGrid</name>
    <message>
        <source>坐标格式</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>横坐标</source>
        <translation>x</translation>
    </message>
    <message>
        <source>纵坐标</source>
        <translation>y</translation>
    </message>
    <message>
        <source>起点横坐标</source>
        <translation>Start x</translation>
    </message>
    <message>
        <source>起点纵坐标</source>
        <translation>Start y</translation>
    </message>
    <message>
        <source>终点横坐标</source>
        <translation>End x</translation>
    </message>
    <message>
        <source>终点纵坐标</source>
        <translation>End y</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>M-数学坐标</source>
        <translation>M-Mathematical</translation>
    </message>
    <message>
        <source>S-屏幕坐标</source>
        <translation>S-Screen</translation>
    </message>
    <message>
        <source>真</source>
        <translation>True</translation>
    </message>
    <message>
        <source>假</source>
        <translation>False</translation>
    </message>
</context>
<context>
    <name>FigurePage</name>
    <message>
        <source>图形：</source>
        <translation>Figure:</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>椭圆</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>图例</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>加入</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>图形属性</source>
        <translation>Figure properties</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>是否保存先前的文件？</source>
        <translation>Save the previous file?</translation>
    </message>
    <message>
        <source>询问</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>文件尚未保存，是否保存？</source>
        <translation>The file has not been saved. Save it?</translation>
    </message>
    <message>
        <source>提示：</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Mivaro文档（*.mvr）|*.mvr|Mivaro模板文档（*.mvt）|*.mvt</source>
        <translation>Mivaro document (*.mvr)|*.mvr|Mivaro template (*.mvt)|*.mvt</translation>
    </message>
    <message>
        <source>Mivaro文档（*.mvr）|*.mvr</source>
        <translation>Mivaro document (*.mvr)|*.mvr</translation>
    </message>
    <message>
        <source>Mivaro模板文档（*.mvt）|*.mvt</source>
        <translation>Mivaro template (*.mvt)|*.mvt</translation>
    </message>
    <message>
        <source>位图文件（*.bmp）|*.bmp|PNG 图片 (*.png)|*.png|SVG 矢量图 (*.svg)|*.svg|PDF 文档 (*.pdf)|*.pdf</source>
        <translation>Bitmap (*.bmp)|*.bmp|PNG image (*.png)|*.png|SVG vector image (*.svg)|*.svg|PDF document (*.pdf)|*.pdf</translation>
    </message>
</context>
<context>
    <name>FunctionLibraryEditor</name>
    <message>
        <source>新函数</source>
        <translation>New function</translation>
    </message>
    <message>
        <source>确认删除：%1</source>
        <translation>Delete %1?</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Confirm Deletion</translation>
    </message>
    <message>
        <source>这个函数已不在函数库中，可能已被另一个程序删除。函数列表已重新读取。</source>
        <translation>This function is no longer in the function library; another program may have deleted it. The list of functions has been read again.</translation>
    </message>
    <message>
        <source>函数处理</source>
        <translation>Function Library</translation>
    </message>
    <message>
        <source>修改内容尚未保存，是否保存？</source>
        <translation>The changes have not been saved. Save them?</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>函数库无法写入，修改未能保存。</source>
        <translation>The function library cannot be written; the changes were not saved.</translation>
    </message>
</context>
<context>
    <name>FunctionLibraryStartup</name>
    <message>
        <source>函数库文件 %1 已损坏，已改名为 %2 保留，并新建了函数库。</source>
        <translation>The function library file %1 was damaged: it was kept as %2, and a new library was made. </translation>
    </message>
    <message>
        <source>无法在 %1 使用函数库，改用 %2。</source>
        <translation>The function library cannot be used at %1; using %2 instead. </translation>
    </message>
    <message>
        <source>无法建立函数库文件，函数库的修改只保留到程序结束。</source>
        <translation>No function library file could be made; changes to the library last only until the program ends.</translation>
    </message>
    <message>
        <source>正比例函数</source>
        <translation>Direct proportion</translation>
    </message>
</context>
<context>
    <name>FunctionLibraryWindow</name>
    <message>
        <source>函数处理</source>
        <translation>Function Library</translation>
    </message>
    <message>
        <source>目前系统拥有的函数：</source>
        <translation>Functions in the library:</translation>
    </message>
    <message>
        <source>所选函数详细信息</source>
        <translation>Selected function</translation>
    </message>
    <message>
        <source>函数名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>格式：</source>
        <translation>Form:</translation>
    </message>
    <message>
        <source>1-普通式</source>
        <translation>1-Normal form</translation>
    </message>
    <message>
        <source>2-Tavel式</source>
        <translation>2-Tavel form</translation>
    </message>
    <message>
        <source>表达式：</source>
        <translation>Expression:</translation>
    </message>
    <message>
        <source>定义域：</source>
        <translation>Domain:</translation>
    </message>
    <message>
        <source>常量：</source>
        <translation>Constants:</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>新建函数</source>
        <translation>New Function</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>FunctionPage</name>
    <message>
        <source>选择已有函数：</source>
        <translation>Library function:</translation>
    </message>
    <message>
        <source>使用临时函数</source>
        <translation>Use a temporary function</translation>
    </message>
    <message>
        <source>普通式</source>
        <translation>Normal form</translation>
    </message>
    <message>
        <source>Tavel式</source>
        <translation>Tavel form</translation>
    </message>
    <message>
        <source>表达式：</source>
        <translation>Expression:</translation>
    </message>
    <message>
        <source>定义域：</source>
        <translation>Domain:</translation>
    </message>
    <message>
        <source>常量：</source>
        <translation>Constants:</translation>
    </message>
    <message>
        <source>系数：</source>
        <translation>Coefficients:</translation>
    </message>
    <message>
        <source>加入</source>
        <translation>Add</translation>
    </message>
</context>
<context>
    <name>GeneralOptionsWindow</name>
    <message>
        <source>画笔尺寸</source>
        <translation>Pen size</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>坐标轴尺寸</source>
        <translation>Axis size</translation>
    </message>
    <message>
        <source>坐标轴标注</source>
        <translation>Axis labels</translation>
    </message>
    <message>
        <source>横轴</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>纵轴</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>更多设置，请选择</source>
        <translation>For more settings, choose</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>绘制 x 轴</source>
        <translation>Draw x-axis</translation>
    </message>
    <message>
        <source>绘制 y 轴</source>
        <translation>Draw y-axis</translation>
    </message>
    <message>
        <source>重新绘制时擦除原图像</source>
        <translation>Erase the picture when redrawing</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>撤销 %1(&amp;U)</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>撤销(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>重做 %1(&amp;R)</source>
        <translation>&amp;Redo %1</translation>
    </message>
    <message>
        <source>重做(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
</context>
<context>
    <name>MivaroApplication</name>
    <message>
        <source>图片库文件 %1 无法读取，图片库暂时为空；这次运行不会写入这个文件。</source>
        <translation>The picture library file %1 cannot be read. The picture library is empty for now, and this run will not write to that file.</translation>
    </message>
    <message>
        <source>界面语言将在下次启动 Mivaro 时更换。</source>
        <translation>The interface language will change the next time Mivaro starts.</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>NumberBox</name>
    <message>
        <source>读作 %1</source>
        <translation>Read as %1</translation>
    </message>
    <message>
        <source>使用 %1</source>
        <translation>Using %1</translation>
    </message>
</context>
<context>
    <name>ParametricPage</name>
    <message>
        <source>普通式</source>
        <translation>Normal form</translation>
    </message>
    <message>
        <source>Tavel式</source>
        <translation>Tavel form</translation>
    </message>
    <message>
        <source>注：“Tavel式”系数输入清在单击“加入”按钮后，在“绘图设计”窗口中自行添加。</source>
        <translation>Note: enter the coefficients of the Tavel form yourself after clicking “Add”, in the drawing record.</translation>
    </message>
    <message>
        <source>{</source>
        <translation>{</translation>
    </message>
    <message>
        <source>x =</source>
        <translation>x =</translation>
    </message>
    <message>
        <source>y =</source>
        <translation>y =</translation>
    </message>
    <message>
        <source>常量：</source>
        <translation>Constants:</translation>
    </message>
    <message>
        <source>参数：</source>
        <translation>Parameter:</translation>
    </message>
    <message>
        <source>*</source>
        <translation>*</translation>
    </message>
    <message>
        <source>绘制范围：</source>
        <translation>Range:</translation>
    </message>
    <message>
        <source>取点跨度：</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>加入</source>
        <translation>Add</translation>
    </message>
</context>
<context>
    <name>PictureBrowseWindow</name>
    <message>
        <source>浏览图片库</source>
        <translation>Picture Library</translation>
    </message>
    <message>
        <source>使用编号</source>
        <translation>Use the number</translation>
    </message>
    <message>
        <source>使用名称</source>
        <translation>Use the name</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>PictureLibraryEditor</name>
    <message>
        <source>图片库文件 %1 无法读取，为免覆盖其中的图片项目，没有写入。这次的修改只保留到程序结束。</source>
        <translation>The picture library file %1 cannot be read, so it was not written, lest the pictures in it be lost. The changes last only until the program ends.</translation>
    </message>
    <message>
        <source>图片库文件 %1 无法写入（它所在的文件夹可能是只读的）。这次的修改只保留到程序结束。</source>
        <translation>The picture library file %1 cannot be written (its folder may be read-only). The changes last only until the program ends.</translation>
    </message>
    <message>
        <source>图片库编辑</source>
        <translation>Picture Library</translation>
    </message>
    <message>
        <source>项目已被修改，是否保存？</source>
        <translation>The item has been changed. Save it?</translation>
    </message>
    <message>
        <source>保存修改</source>
        <translation>Save Changes</translation>
    </message>
    <message>
        <source>图片文件|*.bmp *.png *.jpg *.jpeg *.gif|所有文件|*.*</source>
        <translation>Pictures|*.bmp *.png *.jpg *.jpeg *.gif|All files|*.*</translation>
    </message>
</context>
<context>
    <name>PictureLibraryWindow</name>
    <message>
        <source>图片库编辑</source>
        <translation>Picture Library</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>路径：</source>
        <translation>Path:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>保存修改</source>
        <translation>Save Changes</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>PicturePage</name>
    <message>
        <source>文件：</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>从图片库加入</source>
        <translation>From Picture Library</translation>
    </message>
    <message>
        <source>浏览文件夹 </source>
        <translation>Browse… </translation>
    </message>
    <message>
        <source>位置：</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>0,0</source>
        <translation>0,0</translation>
    </message>
    <message>
        <source>尺寸：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>透明色：</source>
        <translation>Transparent colour:</translation>
    </message>
    <message>
        <source>加入</source>
        <translation>Add</translation>
    </message>
</context>
<context>
    <name>PicturePageRules</name>
    <message>
        <source>打开图片</source>
        <translation>Open Picture</translation>
    </message>
    <message>
        <source>所有文件（*.*）|*.*</source>
        <translation>All files (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>RecordGridRules</name>
    <message>
        <source>绘图类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>绘图方式</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>数学表达式</source>
        <translation>Expression</translation>
    </message>
    <message>
        <source>定义域</source>
        <translation>Domain</translation>
    </message>
    <message>
        <source>跨度</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>确认是否删除函数<byte value="xd"/>
%1：%2</source>
        <translation>Delete this entry?<byte value="xd"/>
%1: %2</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Confirm Deletion</translation>
    </message>
</context>
<context>
    <name>StrokeSizesPage</name>
    <message>
        <source>铅笔粗细</source>
        <translation>Pencil thickness</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>橡皮粗细</source>
        <translation>Eraser thickness</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
</context>
<context>
    <name>TavelGridRules</name>
    <message>
        <source>数据</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>变量名称</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>确认是否删除变量<byte value="xd"/>
%1=%2</source>
        <translation>Delete this variable?<byte value="xd"/>
%1=%2</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Confirm Deletion</translation>
    </message>
</context>
<context>
    <name>TextPage</name>
    <message>
        <source>直接在画布中添加</source>
        <translation>Add directly on the canvas</translation>
    </message>
    <message>
        <source>文字输入</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>位置：</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>*</source>
        <translation>*</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>数学坐标</source>
        <translation>Mathematical coordinates</translation>
    </message>
    <message>
        <source>屏幕坐标</source>
        <translation>Screen coordinates</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>鼠标位置：</source>
        <translation>Mouse position:</translation>
    </message>
    <message>
        <source>位置 x</source>
        <translation>Position x</translation>
    </message>
    <message>
        <source>位置 y</source>
        <translation>Position y</translation>
    </message>
</context>
<context>
    <name>UndoCaption</name>
    <message>
        <source>插入文字</source>
        <translation>Insert Text</translation>
    </message>
    <message>
        <source>加入</source>
        <translation>Add Entry</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>橡皮</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>添加图片</source>
        <translation>Add Picture</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>编辑数据</source>
        <translation>Edit Data</translation>
    </message>
    <message>
        <source>删除数据</source>
        <translation>Delete Data</translation>
    </message>
    <message>
        <source>编辑变量</source>
        <translation>Edit Variable</translation>
    </message>
    <message>
        <source>添加变量</source>
        <translation>Add Variable</translation>
    </message>
    <message>
        <source>删除变量</source>
        <translation>Delete Variable</translation>
    </message>
    <message>
        <source>调色</source>
        <translation>Mix Colour</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Choose Colour</translation>
    </message>
    <message>
        <source>画笔尺寸</source>
        <translation>Pen Size</translation>
    </message>
    <message>
        <source>坐标轴尺寸</source>
        <translation>Axis Size</translation>
    </message>
    <message>
        <source>坐标轴标注</source>
        <translation>Axis Label</translation>
    </message>
    <message>
        <source>绘制 x 轴</source>
        <translation>Draw x-Axis</translation>
    </message>
    <message>
        <source>绘制 y 轴</source>
        <translation>Draw y-Axis</translation>
    </message>
    <message>
        <source>重新绘制时擦除原图像</source>
        <translation>Erase When Redrawing</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>添加到绘图</source>
        <translation>Add to Drawing</translation>
    </message>
    <message>
        <source>铅笔粗细</source>
        <translation>Pencil Thickness</translation>
    </message>
    <message>
        <source>橡皮粗细</source>
        <translation>Eraser Thickness</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced Settings</translation>
    </message>
    <message>
        <source>平移</source>
        <translation>Pan</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>修改颜色</source>
        <translation>Change Colours</translation>
    </message>
    <message>
        <source>绘图</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>取色</source>
        <translation>Pick Colour</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Change</translation>
    </message>
</context>
<context>
    <name>VariableGridRules</name>
    <message>
        <source>变量名称</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>非法的变量名称输入！</source>
        <translation>That is not a valid variable name.</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>确认是否删除变量<byte value="xd"/>
%1=%2</source>
        <translation>Delete this variable?<byte value="xd"/>
%1=%2</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Confirm Deletion</translation>
    </message>
</context>
<context>
    <name>ViewCommands</name>
    <message>
        <source>x = %1, y = %2</source>
        <translation>x = %1, y = %2</translation>
    </message>
</context>
<context>
    <name>mivaro::AboutWindow</name>
    <message>
        <source>关于 Mivaro</source>
        <translation>About Mivaro</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Mivaro&lt;/h2&gt;&lt;p&gt;版本 %1&lt;/p&gt;&lt;p&gt;函数绘图与坐标作图：在坐标平面上绘制函数、参数方程、几何图形、图片和文字。&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Mivaro&lt;/h2&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Function plotting and coordinate drawing: functions, parametric equations, geometric figures, pictures and text on a coordinate plane.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>mivaro::AnalysisController</name>
    <message>
        <source>分析(&amp;A)</source>
        <translation>&amp;Analysis</translation>
    </message>
    <message>
        <source>零点</source>
        <translation>Zeros</translation>
    </message>
    <message>
        <source>极值</source>
        <translation>Extrema</translation>
    </message>
    <message>
        <source>与…的交点</source>
        <translation>Intersections With…</translation>
    </message>
    <message>
        <source>积分…</source>
        <translation>Integral…</translation>
    </message>
    <message>
        <source>跟踪曲线</source>
        <translation>Trace Curve</translation>
    </message>
    <message>
        <source>请先在绘图记录中选中一个函数。</source>
        <translation>Select a function in the drawing record first.</translation>
    </message>
    <message>
        <source>分析已取消。</source>
        <translation>Analysis cancelled.</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>绘图记录中没有别的函数。</source>
        <translation>The drawing record has no other function.</translation>
    </message>
    <message>
        <source>与哪个函数求交点：</source>
        <translation>Intersect with which function:</translation>
    </message>
    <message>
        <source>积分</source>
        <translation>Integral</translation>
    </message>
    <message>
        <source>下限 a：</source>
        <translation>Lower limit a:</translation>
    </message>
    <message>
        <source>上限 b：</source>
        <translation>Upper limit b:</translation>
    </message>
    <message>
        <source>第 %1 项：(%2, %3)</source>
        <translation>Entry %1: (%2, %3)</translation>
    </message>
</context>
<context>
    <name>mivaro::AnalysisWindow</name>
    <message>
        <source>分析结果</source>
        <translation>Analysis Results</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>函数</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>添加到绘图</source>
        <translation>Add to Drawing</translation>
    </message>
    <message>
        <source>零点</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>极小值</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>极大值</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>交点</source>
        <translation>Intersection</translation>
    </message>
    <message>
        <source>%1 与 %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>函数 %1 从 %2 到 %3 的积分：%4（误差估计 %5）</source>
        <translation>Integral of function %1 from %2 to %3: %4 (error estimate %5)</translation>
    </message>
    <message>
        <source>函数 %1 从 %2 到 %3 的积分未收敛：%4（误差估计 %5），结果不可靠。</source>
        <translation>The integral of function %1 from %2 to %3 did not converge: %4 (error estimate %5); the result is unreliable.</translation>
    </message>
    <message>
        <source>没有找到。</source>
        <translation>None found.</translation>
    </message>
    <message>
        <source>共 %1 个。</source>
        <translation>%1 found.</translation>
    </message>
</context>
<context>
    <name>mivaro::CanvasWidget</name>
    <message>
        <source>画布</source>
        <translation>Canvas</translation>
    </message>
</context>
<context>
    <name>mivaro::ColourButton</name>
    <message>
        <source>红 %1，绿 %2，蓝 %3</source>
        <translation>Red %1, green %2, blue %3</translation>
    </message>
</context>
<context>
    <name>mivaro::ColourChangeWindow</name>
    <message>
        <source>坐标轴颜色与前景色相同</source>
        <translation>Axis colour same as foreground</translation>
    </message>
    <message>
        <source>修改颜色</source>
        <translation>Change Colours</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>前景颜色：</source>
        <translation>Foreground colour:</translation>
    </message>
    <message>
        <source>坐标轴颜色：</source>
        <translation>Axis colour:</translation>
    </message>
</context>
<context>
    <name>mivaro::ColourSelectionWindow</name>
    <message>
        <source>青</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>品</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>黄</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>前景颜色</source>
        <translation>Foreground colour</translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>坐标轴颜色</source>
        <translation>Axis colour</translation>
    </message>
    <message>
        <source>前景</source>
        <translation>Foreground</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>坐标轴</source>
        <translation>Axes</translation>
    </message>
    <message>
        <source>颜色选择</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>颜色选取</source>
        <translation>Colour mixer</translation>
    </message>
    <message>
        <source>作用于：</source>
        <translation>Apply to:</translation>
    </message>
</context>
<context>
    <name>mivaro::CoverWindow</name>
    <message>
        <source>函数绘图与坐标作图</source>
        <translation>Function plotting and coordinate drawing</translation>
    </message>
    <message>
        <source>正在启动……</source>
        <translation>Starting…</translation>
    </message>
</context>
<context>
    <name>mivaro::DesignWindow</name>
    <message>
        <source>设计</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>铅橡填</source>
        <translation>Strokes</translation>
    </message>
    <message>
        <source>取色</source>
        <translation>Pick Colour</translation>
    </message>
    <message>
        <source>刷子</source>
        <translation>Brush</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>函数</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>图形</source>
        <translation>Figure</translation>
    </message>
    <message>
        <source>参数方程</source>
        <translation>Parametric</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Picture</translation>
    </message>
</context>
<context>
    <name>mivaro::DrawController</name>
    <message>
        <source>正在导出（%1/%2），按 Esc 键取消……</source>
        <translation>Exporting (%1/%2); press Esc to cancel…</translation>
    </message>
    <message>
        <source>导出已取消。</source>
        <translation>Export cancelled.</translation>
    </message>
    <message>
        <source>画布上有图像，是否要更改颜色后绘制。</source>
        <translation>The canvas has a picture on it. Change the colours before drawing?</translation>
    </message>
    <message>
        <source>询问</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>绘图已取消。</source>
        <translation>Drawing cancelled.</translation>
    </message>
    <message>
        <source>正在绘图（%1/%2），按 Esc 键取消……</source>
        <translation>Drawing (%1/%2); press Esc to cancel…</translation>
    </message>
</context>
<context>
    <name>mivaro::DrawingRecordWindow</name>
    <message>
        <source>定义域改为 %1</source>
        <translation>Change the domain to %1</translation>
    </message>
    <message>
        <source>改为 %1</source>
        <translation>Change to %1</translation>
    </message>
    <message>
        <source>绘图记录</source>
        <translation>Drawing record</translation>
    </message>
    <message>
        <source>变量</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>“Tavel式”变量</source>
        <translation>Tavel variables</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>绘制图像</source>
        <translation>Draw Graph</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>mivaro::ExportDialog</name>
    <message>
        <source>平滑</source>
        <translation>Smooth</translation>
    </message>
    <message>
        <source>导出图像</source>
        <translation>Export Image</translation>
    </message>
    <message>
        <source>PNG 图片</source>
        <translation>PNG image</translation>
    </message>
    <message>
        <source>SVG 矢量图</source>
        <translation>SVG vector image</translation>
    </message>
    <message>
        <source>PDF 文档</source>
        <translation>PDF document</translation>
    </message>
    <message>
        <source>导出时按绘图记录重新绘制文档：所得图像与“重新绘制”后屏幕所示相同，此后在画布上手绘的内容不在其中。</source>
        <translation>The export draws the document again from the drawing record: the image is what the screen shows after “Redraw”, without anything drawn by hand on the canvas since.</translation>
    </message>
    <message>
        <source>格式：</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>缩放：</source>
        <translation>Scale:</translation>
    </message>
    <message>
        <source>大小：</source>
        <translation>Size:</translation>
    </message>
</context>
<context>
    <name>mivaro::FontColourDialog</name>
    <message>
        <source>粗体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Strikeout</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>AaBbYyZz 中文字体</source>
        <translation>AaBbYyZz</translation>
    </message>
    <message>
        <source>字体：</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>字号：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>字形：</source>
        <translation>Style:</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>Colour:</translation>
    </message>
</context>
<context>
    <name>mivaro::GeneralOptionsWindow</name>
    <message>
        <source>常规选项</source>
        <translation>General options</translation>
    </message>
</context>
<context>
    <name>mivaro::GuideWindow</name>
    <message>
        <source>使用指南</source>
        <translation>User Guide</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>mivaro::InPlaceTextBox</name>
    <message>
        <source>画布上的文字</source>
        <translation>Text on the canvas</translation>
    </message>
</context>
<context>
    <name>mivaro::MainWindow</name>
    <message>
        <source>导出图像(&amp;X)…</source>
        <translation>E&amp;xport Image…</translation>
    </message>
    <message>
        <source>打印(&amp;P)…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>撤销(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>重做(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>原始大小</source>
        <translation>Original Size</translation>
    </message>
    <message>
        <source>重置窗口布局</source>
        <translation>Reset Window Layout</translation>
    </message>
    <message>
        <source>停靠工具窗口</source>
        <translation>Dock Tool Windows</translation>
    </message>
    <message>
        <source>在间断处断开曲线</source>
        <translation>Break Curves at Discontinuities</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新建(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>打开(&amp;O)...</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As…</translation>
    </message>
    <message>
        <source>保存为模板(&amp;T)...</source>
        <translation>Save As &amp;Template…</translation>
    </message>
    <message>
        <source>保存图像(&amp;I)...</source>
        <translation>Save &amp;Image…</translation>
    </message>
    <message>
        <source>退出(&amp;E)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>绘图(&amp;D)</source>
        <translation>&amp;Draw</translation>
    </message>
    <message>
        <source>重新绘制(&amp;L)</source>
        <translation>&amp;Redraw</translation>
    </message>
    <message>
        <source>清除(&amp;C)</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>视图(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>工具窗口</source>
        <translation>Tools Window</translation>
    </message>
    <message>
        <source>颜色选择窗口</source>
        <translation>Colours Window</translation>
    </message>
    <message>
        <source>常规选项窗口</source>
        <translation>General Options Window</translation>
    </message>
    <message>
        <source>设计窗口</source>
        <translation>Design Window</translation>
    </message>
    <message>
        <source>绘图记录窗口</source>
        <translation>Drawing Record Window</translation>
    </message>
    <message>
        <source>编辑库(&amp;U)</source>
        <translation>&amp;Libraries</translation>
    </message>
    <message>
        <source>编辑函数库(&amp;E)</source>
        <translation>Edit &amp;Function Library</translation>
    </message>
    <message>
        <source>编辑图片库(&amp;T)</source>
        <translation>Edit &amp;Picture Library</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>使用指南(&amp;U)</source>
        <translation>&amp;User Guide</translation>
    </message>
    <message>
        <source>关于(&amp;A)...</source>
        <translation>&amp;About Mivaro…</translation>
    </message>
</context>
<context>
    <name>mivaro::PicturePage</name>
    <message>
        <source>透明色</source>
        <translation>Transparent colour</translation>
    </message>
</context>
<context>
    <name>mivaro::StyleRow</name>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>跟随前景色</source>
        <translation>Follow the Foreground Colour</translation>
    </message>
    <message>
        <source>其他颜色…</source>
        <translation>Other Colour…</translation>
    </message>
    <message>
        <source>线宽</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>空白时使用画笔尺寸</source>
        <translation>Empty: the pen size</translation>
    </message>
</context>
<context>
    <name>mivaro::ToolsWindow</name>
    <message>
        <source>铅笔</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>橡皮</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>取色</source>
        <translation>Pick Colour</translation>
    </message>
    <message>
        <source>刷子</source>
        <translation>Brush</translation>
    </message>
    <message>
        <source>插入文字</source>
        <translation>Insert Text</translation>
    </message>
    <message>
        <source>添加函数</source>
        <translation>Add Function</translation>
    </message>
    <message>
        <source>添加图形</source>
        <translation>Add Figure</translation>
    </message>
    <message>
        <source>添加参数方程</source>
        <translation>Add Parametric Equation</translation>
    </message>
    <message>
        <source>添加图片</source>
        <translation>Add Picture</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
</context>
<context>
    <name>mivaro::TypedFinding</name>
    <message>
        <source>（可改为 %1）</source>
        <translation> (could be %1)</translation>
    </message>
</context>
</TS>
