// AGA Report No. 8 (1992, second printing 1994) gross characterisation
// methods 1 and 2: the virial equation with the equivalent hydrocarbon,
// nitrogen and carbon dioxide, coefficients as the report publishes them.
#include <cmath>

#include "calc/core/compressibility.h"

namespace nv::calc {
namespace {

// Second virial coefficients (dm3/mol) b0 + b1 T + b2 T^2 of the pairs
// nitrogen-nitrogen, nitrogen-carbon dioxide and carbon dioxide-carbon dioxide.
constexpr double kBNN[3] = {-0.1446, 0.00074091, -9.1195e-07};
constexpr double kBNC[3] = {-0.339693, 0.00161176, -2.04429e-06};
constexpr double kBCC[3] = {-0.86834, 0.0040376, -5.1657e-06};
// Third virial coefficients (dm6/mol2) c0 + c1 T + c2 T^2 of N2-N2-N2,
// N2-N2-CO2, N2-CO2-CO2 and CO2-CO2-CO2.
constexpr double kCNNN[3] = {0.0078498, -3.9895e-05, 6.1187e-08};
constexpr double kCNNC[3] = {0.00552066, -1.68609e-05, 1.57169e-08};
constexpr double kCNCC[3] = {0.00358783, 8.06674e-06, -3.25798e-08};
constexpr double kCCCC[3] = {0.0020513, 3.4888e-05, -8.3703e-08};
// The equivalent hydrocarbon: [i][j] multiplies T^i H^j, H its molar heating
// value in kJ/mol.
constexpr double kBH[3][3] = {{-0.425468, 0.000877118, -8.24747e-07},
                              {0.002865, -5.56281e-06, 4.31436e-09},
                              {-4.62073e-06, 8.8151e-09, -6.08319e-12}};
constexpr double kCH[3][3] = {{-0.302488, 0.000646422, -3.32805e-07},
                              {0.00195861, -4.22876e-06, 2.2316e-09},
                              {-3.16302e-06, 6.88157e-09, -3.67713e-12}};
// Molar mass of the equivalent hydrocarbon: G1 + G2 H.
constexpr double kG1 = -2.709328;
constexpr double kG2 = 0.021062199;
constexpr double kMN2 = 28.0135;
constexpr double kMCO2 = 44.01;

constexpr double kRTRef = 2.40044531894043;  // R times the reference temperature
constexpr double kPsiaToMpa = 0.006894757;
constexpr double kRPsia = 10.73164;  // psia ft3/(lbmol R)

double quad(const double c[3], double t) { return c[0] + (c[1] + c[2] * t) * t; }

double hydrocarbon_term(const double k[3][3], double h, double t) {
  const double c0 = k[0][0] + (k[0][1] + k[0][2] * h) * h;
  const double c1 = k[1][0] + (k[1][1] + k[1][2] * h) * h;
  const double c2 = k[2][0] + (k[2][1] + k[2][2] * h) * h;
  return c0 + (c1 + c2 * t) * t;
}

// B of the mixture; false when the hydrocarbon-CO2 cross term has no real value.
bool mixture_b(const GrossMixture& g, double t, double& b) {
  const double bhh = hydrocarbon_term(kBH, g.h_h, t);
  const double bnn = quad(kBNN, t);
  const double bcc = quad(kBCC, t);
  const double bnc = quad(kBNC, t);
  const double bhn = (0.72 + 0.00001875 * (320.0 - t) * (320.0 - t)) * (bhh + bnn) / 2.0;
  double bhc = 0.0;
  if (g.x_co2 != 0.0) {
    if (bhh * bcc < 0.0) return false;
    bhc = -0.865 * std::sqrt(bhh * bcc);
  }
  const double xh = g.x_h, xn = g.x_n2, xc = g.x_co2;
  b = xh * xh * bhh + 2 * xh * xn * bhn + 2 * xh * xc * bhc + xn * xn * bnn + 2 * xn * xc * bnc +
      xc * xc * bcc;
  return std::isfinite(b);
}

double mixture_c(const GrossMixture& g, double t) {
  const double chhh = hydrocarbon_term(kCH, g.h_h, t);
  const double cnnn = quad(kCNNN, t), cnnc = quad(kCNNC, t), cncc = quad(kCNCC, t), cccc = quad(kCCCC, t);
  const double y = 0.92 + 0.0013 * (t - 270.0);
  const double chhn = y * std::cbrt(chhh * chhh * cnnn);
  const double chhc = 0.92 * std::cbrt(chhh * chhh * cccc);
  const double chnn = y * std::cbrt(chhh * cnnn * cnnn);
  const double chnc = 1.1 * std::cbrt(chhh * cnnn * cccc);
  const double chcc = 0.92 * std::cbrt(chhh * cccc * cccc);
  const double xh = g.x_h, xn = g.x_n2, xc = g.x_co2;
  return xh * xh * xh * chhh + 3 * xh * xh * xn * chhn + 3 * xh * xh * xc * chhc + 3 * xh * xn * xn * chnn +
         6 * xh * xn * xc * chnc + 3 * xh * xc * xc * chcc + xn * xn * xn * cnnn + 3 * xn * xn * xc * cnnc +
         3 * xn * xc * xc * cncc + xc * xc * xc * cccc;
}

}  // namespace

GrossMixture gross_characterise(const GrossInputs& in, double z_ref) {
  GrossMixture g;
  const double molar_volume = z_ref * kGrossR * kGrossRefT / kGrossRefP;  // dm3/mol
  g.molar_mass = in.rel_density * molar_volume * kGrossAirDensity;
  g.x_co2 = in.x_co2;
  if (in.method == 0) {
    const double h = (1.0 + 0.0001027 * (in.t_base_k - 298.15)) * in.hv_ref * molar_volume;
    g.x_h = (g.molar_mass - kG2 * h - kMN2 - (kMCO2 - kMN2) * in.x_co2) / (kG1 - kMN2);
    g.h_h = h / g.x_h;
    g.x_n2 = 1.0 - in.x_co2 - g.x_h;
  } else {
    g.x_n2 = in.x_n2;
    g.x_h = 1.0 - in.x_co2 - in.x_n2;
    g.h_h = ((g.molar_mass - kMN2 * in.x_n2 - kMCO2 * in.x_co2) / g.x_h - kG1) / kG2;
  }
  return g;
}

bool gross_second_virial(const GrossMixture& g, double t_k, double& b) { return mixture_b(g, t_k, b); }

bool gross_virials(const GrossMixture& g, double t_k, double& b, double& c) {
  if (!mixture_b(g, t_k, b)) return false;
  c = mixture_c(g, t_k);
  return std::isfinite(c);
}

bool gross_reference_iteration(const GrossInputs& in, int max_passes, GrossMixture& out) {
  double z_ref = 1.0;
  for (int pass = 0; pass < max_passes; ++pass) {
    out = gross_characterise(in, z_ref);
    if (!(out.x_h > 0.0) || !std::isfinite(out.h_h)) return false;
    double b;
    if (!mixture_b(out, kGrossRefT, b)) return false;
    const double z_new = 1.0 + b * kGrossRefP / kRTRef;
    if (std::fabs(z_new / z_ref - 1.0) < 0.0000005) break;
    z_ref = z_new;
  }
  return true;
}

bool gross_density(double b, double c, double p_mpa, double t_k, double& rho) {
  if (p_mpa == 0.0) {
    rho = 0.0;
    return true;
  }
  if (!(p_mpa > 0.0) || !(t_k > 0.0)) return false;
  const double rt = kGrossR * t_k;
  auto residual = [&](double r) { return (1.0 + b * r + c * r * r) * r * rt - p_mpa; };
  double r = p_mpa / rt;
  for (int pass = 0; pass < 20; ++pass) {
    const double f = residual(r);
    if (std::fabs(f) <= 0.000001) {
      rho = r;
      return true;
    }
    r *= 1.0 - f / p_mpa;
  }
  if (std::isfinite(r) && r > 0.0 && std::fabs(residual(r)) <= 0.000001) {
    rho = r;
    return true;
  }
  // The substitution did not settle: Newton's method on the cubic from the
  // ideal-gas density, bounded, before giving up.
  r = p_mpa / rt;
  for (int pass = 0; pass < 50; ++pass) {
    const double f = residual(r);
    const double df = rt * (1.0 + 2.0 * b * r + 3.0 * c * r * r);
    if (std::fabs(f) <= 1e-9 * p_mpa) {
      rho = r;
      return true;
    }
    if (!(df > 0.0)) return false;
    r -= f / df;
    if (!(r > 0.0) || !std::isfinite(r)) return false;
  }
  return false;
}

double aga8_gross(int method, int32_t check, const float props[4], double p, double t, double p_base,
                  double t_base, float* density) {
  const int mode = static_cast<int16_t>(check);
  const double hv = props[kGrossHeatingValue];
  const double gr = props[kGrossRelativeDensity];
  const double x_co2 = props[kGrossCarbonDioxide];
  const double x_n2 = props[kGrossNitrogen];
  *density = 0.0f;
  if (mode != 0) {
    if (t < 260.0 || t > 1220.0) return kZTemperatureRange;
    if (p < 0.0 || p > 40000.0) return kZPressureRange;
    if (method == 0 && (hv < 477.0 || hv > 1150.0)) return kZHeatingValue;
    if (gr < 0.554 || gr > 0.87) return kZRelativeDensity;
    if (mode == 1) {
      if (x_co2 > 0.3) return kZCarbonMonoxide;  // the gross methods' CO2 code
      if (method == 1 && x_n2 > 0.5) return kZNitrogen;
    }
  }
  const double t_k = t / 1.8;
  if (!(t_k > 0.0)) return kZTemperatureRange;
  GrossInputs in;
  in.method = method;
  in.rel_density = gr;
  in.x_co2 = x_co2;
  in.x_n2 = x_n2;
  if (method == 0) {
    if (!(p_base > 0.0)) return kZHeatingValue;  // the heating value has no stated pressure
    in.hv_ref = hv * 1.055056 / 28.316846592 * 14.73 / p_base * t_base / 519.67;
    in.t_base_k = t_base / 1.8;
  }
  // No hydrocarbon left: the inputs describe no natural gas.
  const GrossMixture first = gross_characterise(in, 1.0);
  if (!(first.x_h > 0.0) || !std::isfinite(first.h_h)) return kZTotal;
  GrossMixture g;
  if (!gross_reference_iteration(in, 100, g)) {
    if (!(g.x_h > 0.0) || !std::isfinite(g.h_h)) return kZTotal;
    return 1.0;  // B not formed at the reference state: the method's answer is 1
  }
  double b, c;
  if (!gross_virials(g, t_k, b, c)) return kZTemperatureRange;
  double rho;
  if (!gross_density(b, c, p * kPsiaToMpa, t_k, rho)) return kZPressureRange;
  const double rf = static_cast<float>(rho);
  const double z = 1.0 + b * rf + c * rf * rf;
  if (!std::isfinite(z) || !(z > 0.0)) return kZPressureRange;
  *density = static_cast<float>(p * g.molar_mass / (t * z * kRPsia));
  return z;
}

}  // namespace nv::calc
