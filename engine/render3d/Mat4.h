/*
 * Builds transforms, chains them, applies them to points and directions, and undoes them. Trs
 * fills a placement matrix, operator* chains two so that the right-hand one acts first on a column
 * vector, and Point or Direction applies the result. The last row takes part in products but is
 * not read when a matrix is applied or inverted.
 */
#pragma once
// A 4x4 affine/projective matrix (column vectors, row-major storage) for the 3D renderer.
#include "engine/core/Math.h"

namespace engine::render3d {

struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 Identity() { return {}; }
    /// Translation · rotation · scale.
    static Mat4 Trs(Vec3 t, Quaternion q, Vec3 s) {
        Mat4 r;
        // The columns are the rotated unit axes, each stretched by its own scale. With no
        // rotation, s.x = 2 and t.x = 5, the point (1, 0, 0) lands at x = 2 + 5 = 7.
        Vec3 cx = q * Vec3{1, 0, 0}, cy = q * Vec3{0, 1, 0}, cz = q * Vec3{0, 0, 1};
        r.m[0][0] = cx.x * s.x; r.m[0][1] = cy.x * s.y; r.m[0][2] = cz.x * s.z; r.m[0][3] = t.x;
        r.m[1][0] = cx.y * s.x; r.m[1][1] = cy.y * s.y; r.m[1][2] = cz.y * s.z; r.m[1][3] = t.y;
        r.m[2][0] = cx.z * s.x; r.m[2][1] = cy.z * s.y; r.m[2][2] = cz.z * s.z; r.m[2][3] = t.z;
        return r;
    }
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
        return r;
    }
    // No divide by w follows, so the result is right only for affine matrices.
    Vec3 Point(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    Vec3 Direction(Vec3 d) const {
        return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z,
                m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
                m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
    }
    /// Inverse of an affine matrix (last row 0 0 0 1); a singular one gives identity.
    Mat4 AffineInverse() const {
        float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0], h = m[2][1], i = m[2][2];
        // Cofactors of the first row, used both for the determinant and as the inverse's first
        // column.
        float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
        float det = a * A + b * B + c * C;
        if (det == 0) return {};
        float s = 1.0f / det;
        Mat4 r;
        r.m[0][0] = A * s; r.m[0][1] = -(b * i - c * h) * s; r.m[0][2] = (b * f - c * e) * s;
        r.m[1][0] = B * s; r.m[1][1] = (a * i - c * g) * s;  r.m[1][2] = -(a * f - c * d) * s;
        r.m[2][0] = C * s; r.m[2][1] = -(a * h - b * g) * s; r.m[2][2] = (a * e - b * d) * s;
        Vec3 t{m[0][3], m[1][3], m[2][3]};
        // Undoing p' = R·p + t gives p = R⁻¹·p' − R⁻¹·t. Scale 2 with offset 6 inverts to scale
        // 0.5 with offset −3.
        Vec3 it = r.Direction(t);
        r.m[0][3] = -it.x; r.m[1][3] = -it.y; r.m[2][3] = -it.z;
        return r;
    }
};

}  // namespace engine::render3d
