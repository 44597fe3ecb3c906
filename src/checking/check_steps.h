#pragma once
// The steps of the checks as their progress display names them.
namespace th::checking::steps {

inline constexpr const char* reading = "Đọc tệp dữ liệu";
inline constexpr const char* ordering = "Sắp xếp bản ghi theo đơn vị - điều luật";
inline constexpr const char* record_check = "Kiểm tra bản ghi theo công thức và danh mục";
inline constexpr const char* duplicates = "Kiểm tra bản ghi lặp";
inline constexpr const char* writing = "Ghi mã lỗi vào tệp dữ liệu";
inline constexpr const char* listing = "Lập danh sách lỗi";

}  // namespace th::checking::steps
