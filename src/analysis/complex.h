// Complex arithmetic on extended reals, with the exact-zero shortcut that keeps sparse
// eliminations cheap: a product with an exact zero factor is exactly zero, unmultiplied.
#pragma once
#include "common/extended.h"

namespace zolk {

struct Complex {
  Extended re = 0;
  Extended im = 0;
};

inline Complex ComplexMultiply(Complex a, Complex b) {
  if ((a.re == 0 && a.im == 0) || (b.re == 0 && b.im == 0)) return {0, 0};
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

inline Complex ComplexAdd(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }
inline Complex ComplexSubtract(Complex a, Complex b) { return {a.re - b.re, a.im - b.im}; }
inline Complex ComplexScale(Complex a, Extended x) { return {a.re * x, a.im * x}; }
inline void ComplexAccumulate(Complex& sum, Complex c) {
  sum.re += c.re;
  sum.im += c.im;
}

// a / b as a·conj(b) / |b|²; no test for b = 0 (callers guard it).
inline Complex ComplexDivide(Complex a, Complex b) {
  Extended d = b.re * b.re + b.im * b.im;
  Complex p = ComplexMultiply(a, Complex{b.re, -b.im});
  return {p.re / d, p.im / d};
}

// c[0] + c[1]·x + ... + c[top]·x^top by Horner's scheme from 0 + 0j, in extended precision.
inline Complex Horner(const double* c, int top, Complex x) {
  Extended re = 0, im = 0;
  for (int k = top; k >= 0; --k) {
    const Extended r = re * x.re - im * x.im + c[k];
    im = re * x.im + im * x.re;
    re = r;
  }
  return {re, im};
}

}  // namespace zolk
